#pragma once

#include "base/Event.h"
#include "base/JsonValue.h"
#include "vorlan/store/StoreProduct.h"

#include <functional>
#include <memory>
#include <vector>

namespace vusk::Vorlan {

/// Fetches the newest catalogue document and hands it to the catalogue's Load (or none, when there is none).
class IProductCatalogueDownloader {
public:
    virtual ~IProductCatalogueDownloader() = default;
    virtual void Download() = 0;
};

/// Everything the game can sell. It starts as the built-in list; products kept from an earlier download come back from
/// the key-value store, and each downloaded document adds products and updates, enables or disables those it has.
/// Products are never removed because a newer document lacks them: they stay, disabled, so that what was bought of
/// them is kept.
class ProductCatalogue : public Tracked {
public:
    enum class CatalogueState { Defaults = 0, Cached = 1, OutOfDate = 2, Latest = 3 };
    /// The only document format that Load takes and Export writes.
    static constexpr int Version = 7;

    using ProductRef = std::shared_ptr<StoreProduct>;

    const std::vector<ProductRef>& Products() const { return m_products; }
    CatalogueState State() const { return m_state; }

    /// The built-in products, before the catalogue starts.
    void SetBuiltIn(std::vector<ProductRef> products) { m_products = std::move(products); }
    /// Brings back the cached products, opens every product's state, and asks for a download when reachable.
    void Start(bool reachable);
    void UpdateCatalogue(bool forceUpdate);
    void SetDownloader(std::shared_ptr<IProductCatalogueDownloader> downloader);
    const std::shared_ptr<IProductCatalogueDownloader>& Downloader() const { return m_downloader; }
    bool IsUpdating() const { return m_updating; }

    /// Applies a catalogue document; null when the download gave none.
    bool Load(const JsonValue* catalogueDefinition);
    JsonObject Export() const;
    void RestoreDefaults();

    ProductRef operator[](std::string_view identifier) const;
    ProductRef TryGetProduct(std::string_view identifier) const { return (*this)[identifier]; }
    bool ContainsProduct(std::string_view identifier) const { return static_cast<bool>((*this)[identifier]); }
    ProductRef GetProductFromPurchaseProductIdentifier(std::string_view productIdentifier) const;
    std::optional<std::string> GetBundleNameFromPurchaseProductIdentifier(std::string_view productIdentifier) const;
    /// Every entry of every product, enabled or not, in catalogue and entry order.
    std::vector<Purchasing*> StoreIdentifiers() const;

    Event<> CatalogueUpdated;
    Event<> CatalogueUpdateFailed;

private:
    void RestoreCachedProducts();
    bool Fail(std::string_view message);

    std::vector<ProductRef> m_products;
    CatalogueState m_state = CatalogueState::Defaults;
    std::shared_ptr<IProductCatalogueDownloader> m_downloader;
    bool m_updating = false;
    bool m_loaded = false;
};

} // namespace vusk::Vorlan
