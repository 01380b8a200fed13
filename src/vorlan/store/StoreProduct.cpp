/*
 * Turns a product object of the catalogue into fields and a list of purchase entries, and keeps
 * what must survive a restart in a stored dictionary. Load checks a definition before it changes
 * the product, then SelectEntries finds the default entry by name. SetSale moves the entry in use
 * to a sale's and back. Both choices are indexes into m_purchasing, so replacing the list means
 * choosing again. Purchase flags and counts live in the dictionary alone and are untouched by
 * Load.
 */
#include "vorlan/store/StoreProduct.h"

#include "base/Format.h"
#include "base/Json.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/SaleInformation.h"
#include "vorlan/store/Transaction.h"

#include <algorithm>

namespace vusk::Vorlan {
namespace {

// In the order of StoreType's values. Save writes a member for each name; "Unknown" and "Tavorin"
// have no field in Purchasing and come out as null.
constexpr std::string_view STORE_TYPE_NAMES[] = {"Unknown", "iTunesConnect", "GooglePlay", "Amazon", "Tavorin"};

// Text passes through and a boolean true becomes "true"; null, an object or an array gives
// nothing.
std::optional<std::string> TextOf(const JsonValue& value) {
    if (const auto text = value.AsString()) {
        return text;
    }
    if (value.IsNull() || value.AsObject() || value.AsArray()) {
        return std::nullopt;
    }
    // Any other scalar is taken as written.
    return JSON::Serialise(value);
}

// Writes a missing identifier as null, which TextOf reads back as missing.
JsonValue OrNull(const std::optional<std::string>& text) {
    return text ? JsonValue(*text) : JsonValue();
}

} // namespace

// The static text gives the returned reference something lasting to refer to when there is no
// identifier.
const std::string& Purchasing::ProductIdentifier() const {
    static const std::string none;
    return GooglePlay ? *GooglePlay : none;
}

// Opened on first use: the product "gems" has its state under "st:p:gems". The handle is then
// kept, so a later change of Identifier does not move it until OpenState runs.
std::shared_ptr<DictionaryValue> StoreProduct::State() const {
    if (!m_state) {
        m_state = KeyValueStorage::GrabDictionary(std::string(STATE_KEY_PREFIX) + Identifier);
    }
    return m_state;
}

void StoreProduct::OpenState() {
    m_state = nullptr;
    State();
}

// A key that was never stored reads as its default: a product starts enabled and new, not
// purchased, not discontinued and with a count of 0.
bool StoreProduct::Enabled() const {
    return State()->Get<bool>(EnabledKey, true);
}

void StoreProduct::SetEnabled(bool enabled) {
    State()->Set(EnabledKey, enabled);
}

bool StoreProduct::Purchased() const {
    return State()->Get<bool>(PurchasedKey, false);
}

int StoreProduct::PurchaseCount() const {
    return State()->Get<std::int32_t>(PurchaseCountKey, 0);
}

bool StoreProduct::New() const {
    return State()->Get<bool>(NewKey, true);
}

bool StoreProduct::Discontinued() const {
    return State()->Get<bool>(DiscountinuedKey, false);
}

void StoreProduct::SetSale(std::shared_ptr<const SaleInformation> sale) {
    if (!sale) {
        m_inUse = m_default;
        m_sale = nullptr;
        return;
    }
    // When no entry has the sale's name, the loop ends with the entry in use and any earlier sale
    // unchanged.
    for (std::size_t i = 0; i < m_purchasing.size(); ++i) {
        if (m_purchasing[i].Name == sale->Name) {
            m_inUse = i;
            m_sale = std::move(sale);
            return;
        }
    }
}

// The pointer leads into m_purchasing, so it must not be kept across a Load, which replaces the
// list.
const Purchasing* StoreProduct::GetPurchasingByName(std::string_view bundleName) const {
    const auto found = std::ranges::find(m_purchasing, bundleName, &Purchasing::Name);
    return found == m_purchasing.end() ? nullptr : &*found;
}

const Purchasing* StoreProduct::GetPurchasingFromPurchaseProductIdentifier(std::string_view productIdentifier) const {
    // Compares the GooglePlay identifier alone; an entry without one cannot match, and of two with
    // the same identifier the first is found.
    const auto found = std::ranges::find_if(m_purchasing, [&](const Purchasing& entry) {
        return entry.GooglePlay && *entry.GooglePlay == productIdentifier;
    });
    return found == m_purchasing.end() ? nullptr : &*found;
}

std::optional<std::string> StoreProduct::Property(std::string_view key) const {
    const auto found = Properties.find(std::string(key));
    return found == Properties.end() ? std::nullopt : std::optional(found->second);
}

void StoreProduct::Initialise() {
    OpenState();
    SelectEntries();
}

void StoreProduct::SelectEntries() {
    const auto found = std::ranges::find(m_purchasing, m_defaultName, &Purchasing::Name);
    // With no such entry the indexes stay as they are; after a Load both are NONE, and
    // PurchaseInformation gives null.
    if (found == m_purchasing.end()) {
        return;
    }
    m_default = static_cast<std::size_t>(found - m_purchasing.begin());
    // An entry already in use is kept. With a default at 0 and a sale's entry at 1 in use, a
    // further call leaves 1, so Initialise does not end a sale.
    if (m_inUse == NONE) {
        m_inUse = m_default;
    }
}

void StoreProduct::Construct(const std::string& identifier) {
    Identifier = identifier;
    const std::string key = std::string(STATE_KEY_PREFIX) + identifier;
    // Asked before OpenState, so that opening the dictionary cannot influence the answer.
    const bool existed = static_cast<bool>(KeyValueStorage::TryGetKeyValue<DictionaryValue>(key));
    OpenState();
    if (!existed) {
        return;
    }
    // If the cached text is no object or Load turns it down, the product is left with its
    // identifier and state but no definition.
    if (const auto cached = m_state->TryGetValue<std::string>(DefinitionKey)) {
        const JsonValue definition = JSON::Deserialise(*cached);
        if (const JsonObject* object = definition.AsObject()) {
            Load(*object);
        }
    }
}

void StoreProduct::CountPurchase() {
    const auto state = State();
    state->Set(PurchasedKey, true);
    state->Set(PurchaseCountKey, std::int32_t{PurchaseCount() + 1});
}

void StoreProduct::OnPurchased(const Transaction& transaction) {
    // Bundled products are marked first, and their own bundles before them. The bundles must not
    // form a circle, as nothing else ends the recursion.
    for (const auto& bundled : BundleProducts) {
        if (bundled) {
            bundled->OnPurchased(transaction);
        }
    }
    CountPurchase();
    ZVKLog::Debug("StoreProduct: Purchased - {0}", ToString());
}

// A restore counts like a purchase: a stored count of 2 becomes 3, here and in each bundled
// product.
void StoreProduct::OnRestored(const Transaction& transaction) {
    for (const auto& bundled : BundleProducts) {
        if (bundled) {
            bundled->OnRestored(transaction);
        }
    }
    CountPurchase();
}

bool StoreProduct::Load(const JsonObject& definition, bool keep) {
    const JsonValue& identifier = MemberOf(definition, "identifier");
    const JsonValue& category = MemberOf(definition, "category");
    const JsonValue& description = MemberOf(definition, "description");
    const JsonValue& consumable = MemberOf(definition, "consumable");
    // This member may be absent, which means false; present but not a boolean, it rejects the
    // definition.
    const JsonValue* subscription =
        definition.contains("subscription") ? &MemberOf(definition, "subscription") : nullptr;
    // A definition that lacks what every product has is left out, and the product keeps what it had.
    if (!identifier.AsString() || !category.AsString() || !description.AsString() || !consumable.AsBool() ||
        (subscription && !subscription->AsBool())) {
        return false;
    }
    std::vector<Purchasing> entries;
    if (const JsonArray* list = MemberOf(definition, "purchaseInformation").AsArray()) {
        for (const JsonValue& element : *list) {
            const JsonObject* object = element.AsObject();
            if (!object) {
                continue;
            }
            // An element that is no object is passed over, but an object without a text name
            // rejects the whole definition.
            const auto name = MemberOf(*object, "name").AsString();
            if (!name) {
                return false;
            }
            Purchasing entry{*name};
            entry.iTunesConnect = TextOf(MemberOf(*object, "iTunesConnect"));
            entry.GooglePlay = TextOf(MemberOf(*object, "GooglePlay"));
            entry.Amazon = TextOf(MemberOf(*object, "Amazon"));
            entries.push_back(std::move(entry));
        }
    }
    // Nothing above has touched the product, so each false return leaves it whole. From here on
    // the definition is applied in full.
    Identifier = *identifier.AsString();
    Category = *category.AsString();
    Description = *description.AsString();
    Consumable = *consumable.AsBool();
    Subscription = subscription && *subscription->AsBool();
    // The old indexes would point at unrelated entries of the new list. The new entries also carry
    // no Pricing, so prices have to be asked for again.
    m_inUse = NONE;
    m_default = NONE;
    m_sale = nullptr;
    m_purchasing = std::move(entries);
    Properties.clear();
    if (const JsonObject* properties = MemberOf(definition, "properties").AsObject()) {
        for (const auto& [key, value] : *properties) {
            Properties[key] = TextOf(value).value_or("");
        }
    }
    // An absent member keeps the earlier default name; one that is not text clears it.
    if (definition.contains("defaultPurchasing")) {
        m_defaultName = MemberOf(definition, "defaultPurchasing").AsString().value_or("");
    }
    if (keep) {
        const auto state = State();
        state->Set(IdentifierKey, Identifier);
        state->Set(DefinitionKey, JSON::Serialise(JsonValue(definition)));
    }
    // Runs last because it needs both the new list and the new default name.
    SelectEntries();
    return true;
}

// Writes the members that Load reads, plus "name", which repeats the identifier and which Load
// ignores. Properties come out as text whatever type they were read from, and prices are left out.
JsonObject StoreProduct::Save() const {
    JsonObject product;
    product["identifier"] = Identifier;
    product["category"] = Category;
    product["description"] = Description;
    product["consumable"] = Consumable;
    product["name"] = Identifier;
    product["subscription"] = Subscription;
    JsonArray entries;
    for (const Purchasing& purchasing : m_purchasing) {
        JsonObject entry;
        entry["name"] = purchasing.Name;
        for (const std::string_view store : STORE_TYPE_NAMES) {
            entry[std::string(store)] = store == "iTunesConnect" ? OrNull(purchasing.iTunesConnect)
                                        : store == "GooglePlay"  ? OrNull(purchasing.GooglePlay)
                                        : store == "Amazon"      ? OrNull(purchasing.Amazon)
                                                                 : JsonValue();
        }
        entries.push_back(std::move(entry));
    }
    product["purchaseInformation"] = std::move(entries);
    JsonObject properties;
    for (const auto& [key, value] : Properties) {
        properties[key] = value;
    }
    product["properties"] = std::move(properties);
    product["defaultPurchasing"] = m_defaultName;
    return product;
}

// Gives the number of entries, not their contents, and opens the stored state if it is not open
// yet.
std::string StoreProduct::ToString() const {
    const auto name = [](const Purchasing* entry) { return entry ? entry->Name : std::string("null"); };
    return Format(
        "[StoreProduct: Identifier={0}, Category={1}, Description={2}, Consumable={3}, ProductPurchasing={4}, "
        "Purchased={5}, New={6}, Discontinued={7}, PurchaseInformation={8}, DefaultPurchaseInformation={9}, "
        "Sale={10}, Subscription={11}, PurchaseCount={12}]",
        Identifier, Category, Description, Consumable, static_cast<int>(m_purchasing.size()), Purchased(), New(),
        Discontinued(), name(PurchaseInformation()), name(DefaultPurchaseInformation()),
        m_sale ? m_sale->Name : std::string("null"), Subscription, PurchaseCount());
}

} // namespace vusk::Vorlan
