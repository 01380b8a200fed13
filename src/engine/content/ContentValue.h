#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {

/// Content that cannot be used. The message begins with the file and the line.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// One value of a YAML file, which remembers where it was written. Asking for the wrong kind throws ContentError.
class ContentValue {
public:
    enum class Kind { Null, Scalar, List, Map };
    struct Entry;

    /// Reads one document, with anchors, aliases and "<<" merges. `file` is for messages.
    static ContentValue Parse(std::string_view yaml, std::string file);

    /// A scalar that comes from no file.
    static ContentValue FromText(std::string_view text);

    bool IsNull() const { return m_kind == Kind::Null; }
    bool IsScalar() const { return m_kind == Kind::Scalar; }
    bool IsList() const { return m_kind == Kind::List; }
    bool IsMap() const { return m_kind == Kind::Map; }

    const std::string& Text() const;
    bool AsBool() const;
    long long AsInteger() const;
    double AsNumber() const;

    /// A null value counts as an empty list and as an empty map.
    const std::vector<ContentValue>& Items() const;
    const std::vector<Entry>& Entries() const;

    const ContentValue* Find(std::string_view key) const;
    /// As Find, but the key must be there.
    const ContentValue& At(std::string_view key) const;

    /// "templates/ui/Button.yaml:12"
    std::string Where() const;
    [[noreturn]] void Fail(const std::string& problem) const;

    /// Runs `function`, and gives this value's place to any exception that has none yet.
    template <class Function>
    decltype(auto) Blame(Function&& function) const {
        try {
            return function();
        } catch (const ContentError&) {
            throw;
        } catch (const std::exception& exception) {
            Fail(exception.what());
        }
    }

private:
    friend class YamlReader;

    Kind m_kind = Kind::Null;
    int m_line = 0;
    std::shared_ptr<const std::string> m_file;
    std::string m_text;
    std::vector<ContentValue> m_items;
    std::vector<Entry> m_entries;
};

struct ContentValue::Entry {
    ContentValue key;
    ContentValue value;
};

} // namespace vusk::engine
