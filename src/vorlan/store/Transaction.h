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
    const std::shared_ptr<StoreProduct>& Product() const { return m_fields.product; }
    /// The billing service's record of the purchase; the purchase token in a record of a finished consumption.
    const std::string& Receipt() const { return m_fields.receipt; }
    /// The billing service's order identifier.
    const std::string& TransactionId() const { return m_fields.transactionId; }
    /// The store identifier that was bought.
    const std::string& ProductIdentifier() const { return m_fields.productIdentifier; }
    /// The name of the entry that was bought; empty in a record of a finished consumption.
    const std::string& BundleName() const { return m_fields.bundleName; }

    virtual JsonObject ToDictionary() const;

protected:
    /// What every transaction holds, gathered by its builder.
    struct Fields {
        std::shared_ptr<StoreProduct> product;
        std::string receipt;
        std::string transactionId;
        std::string productIdentifier;
        std::string bundleName;
    };

    explicit Transaction(Fields fields) : m_fields(std::move(fields)) {}

private:
    Fields m_fields;
};

class Transaction::Builder {
public:
    virtual ~Builder() = default;
    Builder& SetProduct(std::shared_ptr<StoreProduct> product) {
        m_fields.product = std::move(product);
        return *this;
    }
    Builder& SetReceipt(std::string receipt) {
        m_fields.receipt = std::move(receipt);
        return *this;
    }
    Builder& SetTransactionId(std::string id) {
        m_fields.transactionId = std::move(id);
        return *this;
    }
    Builder& SetProductIdentifier(std::string id) {
        m_fields.productIdentifier = std::move(id);
        return *this;
    }
    Builder& SetBundleName(std::string name) {
        m_fields.bundleName = std::move(name);
        return *this;
    }
    virtual std::shared_ptr<Transaction> Build() const;

protected:
    Fields m_fields;
};

/// A purchase from the platform's billing service, with what it signed.
class AndroidTransaction final : public Transaction {
public:
    class AndroidBuilder;

    const std::string& Signature() const { return m_signed.signature; }
    /// The purchase record as the service sent it: the very text that the signature covers.
    const std::string& PurchaseData() const { return m_signed.purchaseData; }
    const std::string& PurchaseToken() const { return m_signed.purchaseToken; }

    JsonObject ToDictionary() const override;

private:
    /// What the billing service adds to every purchase.
    struct SignedFields {
        std::string signature;
        std::string purchaseData;
        std::string purchaseToken;
    };

    AndroidTransaction(Fields fields, SignedFields signedFields)
        : Transaction(std::move(fields)), m_signed(std::move(signedFields)) {}

    SignedFields m_signed;
};

class AndroidTransaction::AndroidBuilder final : public Transaction::Builder {
public:
    AndroidBuilder& SetSignature(std::string signature) {
        m_signed.signature = std::move(signature);
        return *this;
    }
    AndroidBuilder& SetPurchaseData(std::string data) {
        m_signed.purchaseData = std::move(data);
        return *this;
    }
    AndroidBuilder& SetPurchaseToken(std::string token) {
        m_signed.purchaseToken = std::move(token);
        return *this;
    }
    std::shared_ptr<Transaction> Build() const override;

private:
    SignedFields m_signed;
};

} // namespace vusk::Vorlan
