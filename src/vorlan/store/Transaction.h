#pragma once

#include "base/JsonValue.h"

#include <memory>
#include <string>

namespace vusk::Vorlan {

class StoreProduct;

/// One purchase as the store reports it. Made only through its Builder, and never changed afterwards.
class Transaction {
public:
    class Builder;
    virtual ~Transaction() = default;

    /// Null when the bought store identifier names no product.
    const std::shared_ptr<StoreProduct>& Product() const { return m_product; }
    /// The billing service's record of the purchase; the purchase token in a record of a finished consumption.
    const std::string& Receipt() const { return m_receipt; }
    /// The billing service's order identifier.
    const std::string& TransactionId() const { return m_transactionId; }
    /// The store identifier that was bought.
    const std::string& ProductIdentifier() const { return m_productIdentifier; }
    /// The name of the entry that was bought; empty in a record of a finished consumption.
    const std::string& BundleName() const { return m_bundleName; }

    virtual JsonObject ToDictionary() const;

protected:
    Transaction() = default;

private:
    std::shared_ptr<StoreProduct> m_product;
    std::string m_receipt;
    std::string m_transactionId;
    std::string m_productIdentifier;
    std::string m_bundleName;
};

class Transaction::Builder {
public:
    virtual ~Builder() = default;
    Builder& SetProduct(std::shared_ptr<StoreProduct> product) {
        m_product = std::move(product);
        return *this;
    }
    Builder& SetReceipt(std::string receipt) {
        m_receipt = std::move(receipt);
        return *this;
    }
    Builder& SetTransactionId(std::string id) {
        m_transactionId = std::move(id);
        return *this;
    }
    Builder& SetProductIdentifier(std::string id) {
        m_productIdentifier = std::move(id);
        return *this;
    }
    Builder& SetBundleName(std::string name) {
        m_bundleName = std::move(name);
        return *this;
    }
    virtual std::shared_ptr<Transaction> Build() const;

protected:
    void Fill(Transaction& transaction) const;

private:
    std::shared_ptr<StoreProduct> m_product;
    std::string m_receipt;
    std::string m_transactionId;
    std::string m_productIdentifier;
    std::string m_bundleName;
};

/// A purchase from the platform's billing service, with what it signed.
class AndroidTransaction final : public Transaction {
public:
    class AndroidBuilder;

    const std::string& Signature() const { return m_signature; }
    /// The purchase record as the service sent it: the very text that the signature covers.
    const std::string& PurchaseData() const { return m_purchaseData; }
    const std::string& PurchaseToken() const { return m_purchaseToken; }

    JsonObject ToDictionary() const override;

private:
    AndroidTransaction() = default;

    std::string m_signature;
    std::string m_purchaseData;
    std::string m_purchaseToken;
};

class AndroidTransaction::AndroidBuilder final : public Transaction::Builder {
public:
    AndroidBuilder& SetSignature(std::string signature) {
        m_signature = std::move(signature);
        return *this;
    }
    AndroidBuilder& SetPurchaseData(std::string data) {
        m_purchaseData = std::move(data);
        return *this;
    }
    AndroidBuilder& SetPurchaseToken(std::string token) {
        m_purchaseToken = std::move(token);
        return *this;
    }
    std::shared_ptr<Transaction> Build() const override;

private:
    std::string m_signature;
    std::string m_purchaseData;
    std::string m_purchaseToken;
};

} // namespace vusk::Vorlan
