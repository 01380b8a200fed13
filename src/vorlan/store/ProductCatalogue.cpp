/*
 * Merges three sources into one product list: the built-in products, those kept in the key-value
 * store, and a downloaded document. Start brings back the stored ones and asks the downloader for
 * a document, which arrives through Load, at once or later. UpdateCatalogue sets m_updating and
 * Load clears it, so a download has to end in Load, with null when it got nothing, or later
 * updates are turned away. After a successful Load, m_loaded holds back UpdateCatalogue until an
 * update is forced.
 */
#include "vorlan/store/ProductCatalogue.h"

#include "vorlan/core/Application.h"
#include "vorlan/core/NetworkState.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>

namespace vusk::Vorlan {

void ProductCatalogue::Start(bool reachable) {
    // A catalogue that could not be had yet is asked for again when the game comes back to the front, and when the
    // device finds a network while no download of this run has landed.
    Application::ApplicationPaused().RemoveAll(this);
    // Old handlers are dropped before new ones are added, so running Start again leaves one of
    // each.
    Application::ApplicationPaused().Add(this, [this](bool paused) {
        if (!paused) {
            UpdateCatalogue(false);
        }
    });
    NetworkState::NetworkStateChanged().RemoveAll(this);
    NetworkState::NetworkStateChanged().Add(this, [this](NetworkState::Status status) {
        if (status == NetworkState::Status::Online && m_state != CatalogueState::Latest) {
            UpdateCatalogue(false);
        }
    });
    RestoreCachedProducts();
    for (const ProductRef& product : m_products) {
        product->Initialise();
    }
    ZVKLog::Debug("ProductCatalogue: Loaded");
    if (reachable) {
        UpdateCatalogue(false);
    }
    // This holds offline, and also online while no downloader is set, since UpdateCatalogue then
    // returns early.
    if (!m_updating) {
        // Whoever waits for a catalogue goes on with what it has.
        CatalogueUpdateFailed.Raise();
    }
}

void ProductCatalogue::RestoreCachedProducts() {
    // Identifiers are gathered first, so that Construct does not run in the middle of the walk
    // over the key space.
    std::vector<std::string> identifiers;
    for (const auto& [key, entry] : KeyValueStorage::GetKeySpace()) {
        if (!key.starts_with(StoreProduct::STATE_KEY_PREFIX)) {
            continue;
        }
        const auto state = std::dynamic_pointer_cast<DictionaryValue>(entry);
        if (const auto identifier =
                state ? state->TryGetValue<std::string>(StoreProduct::IdentifierKey) : std::nullopt) {
            identifiers.push_back(*identifier);
        }
    }
    for (const std::string& identifier : identifiers) {
        // A product already listed under this identifier is reused, so restoring adds no
        // duplicate.
        ProductRef product = (*this)[identifier];
        if (!product) {
            product = std::make_shared<StoreProduct>();
            m_products.push_back(product);
        }
        product->Construct(identifier);
    }
    m_state = CatalogueState::Cached;
}

// Forcing lifts only the m_loaded bar; while m_updating is set, even a forced call starts no
// second download.
void ProductCatalogue::UpdateCatalogue(bool forceUpdate) {
    if (forceUpdate) {
        m_loaded = false;
    }
    if (m_updating || m_loaded || !m_downloader) {
        return;
    }
    // Set before the call, because a downloader may reach Load before it returns; setting the flag
    // afterwards would undo Load's reset and leave it stuck.
    m_updating = true;
    m_downloader->Download();
}

void ProductCatalogue::SetDownloader(std::shared_ptr<IProductCatalogueDownloader> downloader) {
    m_downloader = std::move(downloader);
    // Start may have run without a downloader and fetched nothing, so a new one is put to work at
    // once.
    if (m_downloader) {
        m_downloader->Download();
    }
}

bool ProductCatalogue::Fail(std::string_view message) {
    ZVKLog::Debug(message);
    CatalogueUpdateFailed.Raise();
    return false;
}

bool ProductCatalogue::Load(const JsonValue* catalogueDefinition) {
    // Cleared ahead of the checks, so that a refused document does not block the next try.
    m_updating = false;
    const JsonObject* document = catalogueDefinition ? catalogueDefinition->AsObject() : nullptr;
    if (!document) {
        return Fail("ProductCatalogue: load failed, no catalgue definition");
    }
    // A missing version is accepted. With Version at 7, a 6 is refused, and so is a value AsInt64
    // cannot read, because an empty optional differs from 7.
    if (const JsonValue* version = document->contains("version") ? &MemberOf(*document, "version") : nullptr;
        version && version->AsInt64() != std::optional<std::int64_t>(Version)) {
        return Fail("ProductCatalogue: load failed, version mismatch - catalogue ignored");
    }
    // A document without a list of products says nothing about them, so it must not disable them: it is refused before
    // anything changes. An empty list is a document that disables every product.
    if (!document->contains("products")) {
        return Fail("ProductCatalogue: cant find products");
    }
    const JsonArray* definitions = MemberOf(*document, "products").AsArray();
    if (!definitions) {
        return Fail("ProductCatalogue: load failed, productDefinitions is not returning the correct object");
    }
    // Listed products are enabled again below. With A and B known and a document listing B and C,
    // A stays in the list disabled, B ends enabled and C is added.
    for (const ProductRef& product : m_products) {
        product->SetEnabled(false);
    }
    for (const JsonValue& element : *definitions) {
        const JsonObject* definition = element.AsObject();
        if (!definition || !definition->contains("identifier")) {
            continue;
        }
        const std::optional<std::string> identifier = MemberOf(*definition, "identifier").AsString();
        // A missing class counts as StoreProduct; one that is not text gives an empty optional,
        // which fails the comparison below and skips the element.
        const std::optional<std::string> className =
            definition->contains("class") ? MemberOf(*definition, "class").AsString() : std::string("StoreProduct");
        // There is one kind of product.
        if (!identifier || className != "StoreProduct") {
            continue;
        }
        ProductRef product = (*this)[*identifier];
        if (!product) {
            product = std::make_shared<StoreProduct>();
            product->Construct(*identifier);
            m_products.push_back(product);
        }
        if (product->Load(*definition)) {
            product->SetEnabled(true);
        } else {
            // A product whose definition fails to load leaves the list even if it was there
            // before. The loop runs over the definitions, so erasing here does not disturb it.
            std::erase(m_products, product);
        }
    }
    KeyValueStorage::Flush();
    m_state = CatalogueState::Latest;
    ZVKLog::Debug("ProductCatalogue: Updated");
    m_loaded = true;
    CatalogueUpdated.Raise();
    return true;
}

JsonObject ProductCatalogue::Export() const {
    JsonArray products;
    for (const ProductRef& product : m_products) {
        products.push_back(product->Save());
    }
    JsonObject document;
    document["products"] = std::move(products);
    document["version"] = Version;
    return document;
}

void ProductCatalogue::RestoreDefaults() {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : KeyValueStorage::GetKeySpace()) {
        if (key.starts_with(StoreProduct::STATE_KEY_PREFIX)) {
            keys.push_back(key);
        }
    }
    // Removal waits until the walk over the key space is done, as erasing during it could
    // invalidate the iterator.
    for (const std::string& key : keys) {
        KeyValueStorage::Remove(key);
    }
    m_state = CatalogueState::Defaults;
}

ProductCatalogue::ProductRef ProductCatalogue::operator[](std::string_view identifier) const {
    const auto found = std::ranges::find(m_products, identifier,
                                         [](const ProductRef& p) -> const std::string& { return p->Identifier; });
    return found == m_products.end() ? nullptr : *found;
}

ProductCatalogue::ProductRef
ProductCatalogue::GetProductFromPurchaseProductIdentifier(std::string_view productIdentifier) const {
    // Compares the store identifiers of the entries, not the product's own Identifier; the first
    // match in list order wins.
    for (const ProductRef& product : m_products) {
        if (product->GetPurchasingFromPurchaseProductIdentifier(productIdentifier)) {
            return product;
        }
    }
    return nullptr;
}

std::optional<std::string>
ProductCatalogue::GetBundleNameFromPurchaseProductIdentifier(std::string_view productIdentifier) const {
    for (const ProductRef& product : m_products) {
        if (const Purchasing* entry = product->GetPurchasingFromPurchaseProductIdentifier(productIdentifier)) {
            return entry->Name;
        }
    }
    return std::nullopt;
}

std::vector<Purchasing*> ProductCatalogue::StoreIdentifiers() const {
    std::vector<Purchasing*> entries;
    for (const ProductRef& product : m_products) {
        for (Purchasing& entry : product->ProductPurchasing()) {
            entries.push_back(&entry);
        }
    }
    return entries;
}

} // namespace vusk::Vorlan
