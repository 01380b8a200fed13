/*
 * Builds transactions from their builders' fields and turns them into JSON records.
 */
#include "vorlan/store/Transaction.h"

#include "vorlan/store/StoreProduct.h"

namespace vusk::Vorlan {

JsonObject Transaction::ToDictionary() const {
    JsonObject record;
    // The product is recorded by its identifier alone, or as null when the transaction has none;
    // "ProductIdentifier" is a separate field and is written either way.
    record["Product"] = m_fields.product ? JsonValue(m_fields.product->Identifier) : JsonValue();
    record["Receipt"] = m_fields.receipt;
    record["TransactionId"] = m_fields.transactionId;
    record["ProductIdentifier"] = m_fields.productIdentifier;
    record["BundleName"] = m_fields.bundleName;
    return record;
}

std::shared_ptr<Transaction> Transaction::Builder::Build() const {
    return std::shared_ptr<Transaction>(new Transaction(m_fields));
}

JsonObject AndroidTransaction::ToDictionary() const {
    // Starts from the common record, so a member added there appears here too.
    JsonObject record = Transaction::ToDictionary();
    record["Signature"] = m_signed.signature;
    record["PurchaseData"] = m_signed.purchaseData;
    record["PurchaseToken"] = m_signed.purchaseToken;
    return record;
}

std::shared_ptr<Transaction> AndroidTransaction::AndroidBuilder::Build() const {
    return std::shared_ptr<Transaction>(new AndroidTransaction(m_fields, m_signed));
}

} // namespace vusk::Vorlan
