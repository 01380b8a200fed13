#pragma once

#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/ListValue.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::game {

/// A paid benefit of one product that the store keeps, such as a subscription's period or a monthly card's days. Each
/// record has a dictionary of its own, under its kind's prefix and its product identifier, written whole. `Record`
/// derives from this, names its keys (`LIST_KEY`, `RECORD_KEY_PREFIX`), reads its entries in `Read` and writes them in
/// `Write`.
template <class Record>
class StoredBenefit {
public:
    explicit StoredBenefit(std::string productId) : ProductID(std::move(productId)) {}

    const std::string ProductID;

    /// The stored record of the product, or null when none is stored.
    static std::shared_ptr<Record> ConstructFromProfile(std::string productId) {
        auto record = std::make_shared<Record>(std::move(productId));
        return record->TryLoadProfile() ? record : nullptr;
    }

    /// Reads the stored dictionary of the product; false, with nothing changed, when there is none.
    bool TryLoadProfile() {
        const auto stored = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(KeyOf(ProductID));
        if (!stored) {
            return false;
        }
        static_cast<Record*>(this)->Read(*stored);
        return true;
    }

    void SaveProfile() const {
        const auto stored = Vorlan::KeyValueStorage::GrabDictionary(KeyOf(ProductID));
        stored->BulkClear();
        static_cast<const Record*>(this)->Write(*stored);
        stored->FinishBulk();
    }

    /// Empties the stored dictionary of the product.
    static void ClearProfile(std::string_view productId) {
        if (const auto stored = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(KeyOf(productId))) {
            stored->Clear();
        }
    }

    static std::string KeyOf(std::string_view productId) {
        return std::string(Record::RECORD_KEY_PREFIX) + std::string(productId);
    }
};

/// The records of one kind of benefit, at most one per product, in the order in which they came. The store keeps
/// that order as a list of their product identifiers, beside each record's own dictionary.
template <class Record>
class StoredBenefits {
public:
    using RecordRef = std::shared_ptr<Record>;

    const std::vector<RecordRef>& All() const { return m_records; }

    /// The first record of the product, or null.
    RecordRef Find(std::string_view productId) const {
        const auto found = std::ranges::find(m_records, productId, &Record::ProductID);
        return found == m_records.end() ? nullptr : *found;
    }

    /// The record held, or else the stored one, which is then held at the end; null when neither exists.
    RecordRef GetOrLoad(const std::string& productId) {
        if (RecordRef held = Find(productId)) {
            return held;
        }
        RecordRef loaded = Record::ConstructFromProfile(productId);
        if (loaded) {
            m_records.push_back(loaded);
        }
        return loaded;
    }

    /// Takes the first record of the product out of the list; null when there is none.
    RecordRef Take(std::string_view productId) {
        const auto found = std::ranges::find(m_records, productId, &Record::ProductID);
        if (found == m_records.end()) {
            return nullptr;
        }
        RecordRef taken = *found;
        m_records.erase(found);
        return taken;
    }

    void Add(RecordRef record) { m_records.push_back(std::move(record)); }
    void Remove(const RecordRef& record) { std::erase(m_records, record); }

    /// The list of identifiers, then every record's dictionary.
    void Save() const {
        std::vector<Vorlan::Value> ids;
        for (const RecordRef& record : m_records) {
            ids.emplace_back(record->ProductID);
        }
        Vorlan::KeyValueStorage::SetList(Record::LIST_KEY, std::move(ids));
        for (const RecordRef& record : m_records) {
            record->SaveProfile();
        }
    }

    /// Stops the records held and holds the stored ones instead, in the stored order; an identifier whose dictionary
    /// is missing is dropped.
    void Load() {
        for (const RecordRef& record : m_records) {
            record->Stop();
        }
        m_records.clear();
        if (const auto ids = Vorlan::KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(Record::LIST_KEY)) {
            for (const Vorlan::Value& id : *ids) {
                GetOrLoad(id.As<std::string>());
            }
        }
    }

private:
    std::vector<RecordRef> m_records;
};

} // namespace vusk::game
