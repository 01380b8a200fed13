#pragma once

#include "base/Decimal.h"
#include "base/JsonValue.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan {

class DictionaryValue;
class Transaction;
struct SaleInformation;

/// The stores a product can be sold through. The game sells through the one billing service it has.
enum class StoreType { Unknown = 0, iTunesConnect = 1, GooglePlay = 2, Amazon = 3, Tavorin = 4 };

/// What the billing service says about one way to buy a product: its price.
class IPurchaseInformation {
public:
    virtual ~IPurchaseInformation() = default;
    virtual Decimal GetPrice() const = 0;
    /// The price as the billing service writes it for the player, with its currency.
    virtual std::string GetLocalisedPrice() const = 0;
    virtual std::string GetCurrencyCode() const = 0;
    virtual bool GetDiscountinued() const { return false; }
};

/// One way to buy a product (a bundle): its name, and the identifier each store knows it by.
struct Purchasing {
    std::string Name;
    std::optional<std::string> GooglePlay;
    std::optional<std::string> iTunesConnect;
    std::optional<std::string> Amazon;
    /// Nothing until the billing service has told its price; never stored.
    std::shared_ptr<const IPurchaseInformation> Pricing;

    /// The identifier that the billing service knows.
    const std::string& ProductIdentifier() const;
    std::optional<Decimal> Price() const { return Pricing ? std::optional(Pricing->GetPrice()) : std::nullopt; }
};

/// One thing that the game sells for money: its definition from the catalogue, and its state kept in the key-value
/// store under "st:p:" and its identifier, so that what was bought and the last definition survive a restart.
class StoreProduct {
public:
    static constexpr std::string_view STATE_KEY_PREFIX = "st:p:";
    static constexpr std::string_view IdentifierKey = "i";
    static constexpr std::string_view EnabledKey = "e";
    static constexpr std::string_view PurchasedKey = "p";
    static constexpr std::string_view NewKey = "n";
    static constexpr std::string_view DiscountinuedKey = "d";
    static constexpr std::string_view DefinitionKey = "df";
    static constexpr std::string_view PurchaseCountKey = "pc";

    std::string Identifier;
    std::string Category;
    std::string Description;
    bool Consumable = false;
    bool Subscription = false;
    std::map<std::string, std::string> Properties;
    /// Products that a purchase of this one marks as bought too.
    std::vector<std::shared_ptr<StoreProduct>> BundleProducts;

    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Purchased() const;
    int PurchaseCount() const;
    bool New() const;
    bool Discontinued() const;

    const std::vector<Purchasing>& ProductPurchasing() const { return m_purchasing; }
    std::vector<Purchasing>& ProductPurchasing() { return m_purchasing; }
    /// The entry in use: the default one, or a sale's while the sale lasts. Null when the default names no entry.
    const Purchasing* PurchaseInformation() const { return Entry(m_inUse); }
    const Purchasing* DefaultPurchaseInformation() const { return Entry(m_default); }
    const std::string& DefaultPurchasingName() const { return m_defaultName; }
    bool OnSale() const { return m_inUse != m_default; }

    const std::shared_ptr<const SaleInformation>& Sale() const { return m_sale; }
    /// A sale switches the product to its entry of the sale's name; a product without one stays as it is.
    void SetSale(std::shared_ptr<const SaleInformation> sale);

    const Purchasing* GetPurchasingByName(std::string_view bundleName) const;
    const Purchasing* GetPurchasingFromPurchaseProductIdentifier(std::string_view productIdentifier) const;
    std::optional<std::string> Property(std::string_view key) const;

    /// Opens the stored state and selects the entries; once for each product at the catalogue's start.
    void Initialise();
    /// Names the product and applies its cached definition, when the store holds one.
    void Construct(const std::string& identifier);
    void OnPurchased(const Transaction& transaction);
    void OnRestored(const Transaction& transaction);
    /// Applies one product object of a catalogue document. False when it lacks what a product needs; the product then
    /// keeps its earlier fields. The definition is kept in the product's state unless `keep` is false, as for the
    /// built-in products, which the next start has anyway.
    bool Load(const JsonObject& definition, bool keep = true);
    JsonObject Save() const;

    std::string ToString() const;

private:
    static constexpr std::size_t NONE = static_cast<std::size_t>(-1);

    const Purchasing* Entry(std::size_t index) const {
        return index < m_purchasing.size() ? &m_purchasing[index] : nullptr;
    }
    void OpenState();
    void SelectEntries();
    void CountPurchase();
    std::shared_ptr<DictionaryValue> State() const;

    std::vector<Purchasing> m_purchasing;
    std::string m_defaultName;
    std::size_t m_default = NONE;
    std::size_t m_inUse = NONE;
    std::shared_ptr<const SaleInformation> m_sale;
    mutable std::shared_ptr<DictionaryValue> m_state;
};

} // namespace vusk::Vorlan
