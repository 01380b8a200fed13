#include "vorlan/store/Transaction.h"

#include "vorlan/store/StoreProduct.h"

namespace vusk::Vorlan {

JsonObject Transaction::ToDictionary() const {
    JsonObject record;
    record["Product"] = m_product ? JsonValue(m_product->Identifier) : JsonValue();
    record["Receipt"] = m_receipt;
    record["TransactionId"] = m_transactionId;
    record["ProductIdentifier"] = m_productIdentifier;
    record["BundleName"] = m_bundleName;
    return record;
}

void Transaction::Builder::Fill(Transaction& transaction) const {
    transaction.m_product = m_product;
    transaction.m_receipt = m_receipt;
    transaction.m_transactionId = m_transactionId;
    transaction.m_productIdentifier = m_productIdentifier;
    transaction.m_bundleName = m_bundleName;
}

std::shared_ptr<Transaction> Transaction::Builder::Build() const {
    std::shared_ptr<Transaction> transaction(new Transaction());
    Fill(*transaction);
    return transaction;
}

JsonObject AndroidTransaction::ToDictionary() const {
    JsonObject record = Transaction::ToDictionary();
    record["Signature"] = m_signature;
    record["PurchaseData"] = m_purchaseData;
    record["PurchaseToken"] = m_purchaseToken;
    return record;
}

std::shared_ptr<Transaction> AndroidTransaction::AndroidBuilder::Build() const {
    std::shared_ptr<AndroidTransaction> transaction(new AndroidTransaction());
    Fill(*transaction);
    transaction->m_signature = m_signature;
    transaction->m_purchaseData = m_purchaseData;
    transaction->m_purchaseToken = m_purchaseToken;
    return transaction;
}

} // namespace vusk::Vorlan
