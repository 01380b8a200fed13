/*
 * Replays one stored command on the collection of entries. Execute looks the command's name up in
 * a constant table, and the handler found there unpacks the arguments and calls the matching
 * operation. Commands that set, remove or clear whole entries go straight to the collection, while
 * those that change part of a list or dictionary pass through On, which finds the entry first.
 */
#include "vorlan/storage/journal/Command.h"

#include "vorlan/storage/KeyValueStorageCollection.h"

#include <algorithm>

namespace vusk::Vorlan {

namespace {

using Entries = KeyValueStorageCollection;
using Arguments = std::vector<Value>;

// Reads the arguments as alternating keys and values, so "a", 1, "b", 2 gives a = 1 and b = 2.
// With an odd count the last at() throws, and since the pairs are complete before SetDictionary is
// called, the entry stays as it was.
DictionaryValue::Members PairUp(const Arguments& arguments) {
    DictionaryValue::Members members;
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
        members.emplace_back(arguments[i].As<std::string>(), arguments.at(i + 1));
    }
    return members;
}

struct Handler {
    std::string_view name;
    void (*execute)(Entries&, const Command&);
};

/// A command that changes part of an entry, and does nothing unless the key holds that kind of entry.
template <class Entry, auto change>
void On(Entries& entries, const Command& command) {
    if (const auto entry = entries.Find<Entry>(command.key)) {
        change(*entry, command.arguments);
    }
}

// clang-format off
constexpr Handler HANDLERS[] = {
    {Command::Single::SET, [](Entries& e, const Command& c) { e.SetValue(c.key, c.arguments.at(0)); }},
    {Command::Generic::REMOVE, [](Entries& e, const Command& c) { e.Remove(c.key); }},
    {Command::Generic::CLEAR, [](Entries& e, const Command&) { e.Clear(); }},

    {Command::Dictionary::BULK_SET, [](Entries& e, const Command& c) { e.SetDictionary(c.key, PairUp(c.arguments)); }},
    {Command::Dictionary::ADD,
     On<DictionaryValue, [](DictionaryValue& d, const Arguments& a) { d.Set(a.at(0).As<std::string>(), a.at(1)); }>},
    {Command::Dictionary::REMOVE,
     On<DictionaryValue, [](DictionaryValue& d, const Arguments& a) { d.Remove(a.at(0).As<std::string>()); }>},
    {Command::Dictionary::CLEAR, On<DictionaryValue, [](DictionaryValue& d, const Arguments&) { d.Clear(); }>},

    {Command::List::BULK_SET, [](Entries& e, const Command& c) { e.SetList(c.key, c.arguments); }},
    {Command::List::ADD, On<ListValue, [](ListValue& l, const Arguments& a) { l.Add(a.at(0)); }>},
    {Command::List::INSERT,
     On<ListValue, [](ListValue& l, const Arguments& a) { l.Insert(a.at(0).As<int>(), a.at(1)); }>},
    {Command::List::REMOVE, On<ListValue, [](ListValue& l, const Arguments& a) { l.Remove(a.at(0)); }>},
    {Command::List::REMOVE_AT, On<ListValue, [](ListValue& l, const Arguments& a) { l.RemoveAt(a.at(0).As<int>()); }>},
    {Command::List::CLEAR, On<ListValue, [](ListValue& l, const Arguments&) { l.Clear(); }>},
};
// clang-format on

} // namespace

bool Command::Execute(KeyValueStorageCollection& entries) const {
    // The table is an array, so the search gives a pointer, and its end means that the name has no
    // handler. Names are compared whole and by case.
    const auto* handler = std::ranges::find(HANDLERS, name, &Handler::name);
    if (handler == std::end(HANDLERS)) {
        return false;
    }
    handler->execute(entries, *this);
    return true;
}

} // namespace vusk::Vorlan
