/*
 * Builds a ContentValue tree from libyaml's event stream, by recursive descent. One event is held
 * at a time: a reading method starts with m_event on the first event of its value and leaves it on
 * the last, so the caller steps on with Next. ReadValue also measures what it reads, so that an
 * alias can be charged for its full copy before that copy is made.
 */
#include "engine/content/ContentValue.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <yaml.h>

namespace vusk::engine {

/// Turns the parser's events into a tree of values.
class YamlReader {
public:
    // The parser reads the bytes in place, so yaml has to outlive ReadDocument.
    YamlReader(std::string_view yaml, std::string file) : m_file(std::make_shared<const std::string>(std::move(file))) {
        yaml_parser_initialize(&m_parser);
        // An empty view may hold a null pointer, which libyaml does not accept.
        const char* bytes = yaml.empty() ? "" : yaml.data();
        yaml_parser_set_input_string(&m_parser, reinterpret_cast<const unsigned char*>(bytes), yaml.size());
    }
    YamlReader(const YamlReader&) = delete;
    YamlReader& operator=(const YamlReader&) = delete;
    ~YamlReader() {
        yaml_event_delete(&m_event);
        yaml_parser_delete(&m_parser);
    }

    ContentValue ReadDocument() {
        Next(); // The start of the stream.
        // An empty file has no document start; it yields a value with a line but no content.
        if (Next() == YAML_STREAM_END_EVENT) {
            return ValueAt(m_event.start_mark);
        }
        Next();
        ContentValue document = ReadValue(0);
        Next(); // The end of the document.
        if (Next() != YAML_STREAM_END_EVENT) {
            ValueAt(m_event.start_mark).Fail("a file holds only one document");
        }
        return document;
    }

private:
    static constexpr int MAX_DEPTH = 100;
    /// Ten times what the largest file of ours holds. An alias copies what it names, so a few lines that alias aliases
    /// would otherwise make a tree that fills the memory, and a download goes through here too.
    static constexpr std::size_t MAX_VALUES = 200'000;

    struct Anchored {
        ContentValue value;
        std::size_t size = 0;
        int height = 0;
    };

    static std::string ToText(const yaml_char_t* text) { return text ? reinterpret_cast<const char*>(text) : ""; }

    yaml_event_type_t Next() {
        // This frees the previous event's text, so whatever is needed of it has to be copied
        // before.
        yaml_event_delete(&m_event);
        if (!yaml_parser_parse(&m_parser, &m_event)) {
            ValueAt(m_parser.problem_mark).Fail(m_parser.problem ? m_parser.problem : "cannot be read");
        }
        return m_event.type;
    }

    ContentValue ValueAt(const yaml_mark_t& mark) const {
        ContentValue value;
        value.m_file = m_file;
        // libyaml counts lines from 0.
        value.m_line = static_cast<int>(mark.line) + 1;
        return value;
    }

    ContentValue ReadValue(int depth) {
        const std::size_t valuesBefore = m_valuesMade;
        // Lowered to this value's own depth to measure it alone: if it starts at 2 and reaches 4,
        // its height is 2. The larger depth is put back below.
        const int deepestBefore = std::exchange(m_deepest, depth);
        std::string anchor;
        ContentValue value = ReadNode(depth, anchor);
        // Stored only when the value is complete, so an alias inside it cannot copy the unfinished
        // value.
        if (!anchor.empty()) {
            m_anchors[anchor] = {value, m_valuesMade - valuesBefore, m_deepest - depth};
        }
        m_deepest = std::max(m_deepest, deepestBefore);
        return value;
    }

    ContentValue ReadNode(int depth, std::string& anchor) {
        ContentValue value = ValueAt(m_event.start_mark);
        // Counted before the children are read, which ends the recursion at the limit.
        Count(value, depth, 1, 0);
        if (m_event.type == YAML_ALIAS_EVENT) {
            const auto anchored = m_anchors.find(ToText(m_event.data.alias.anchor));
            if (anchored == m_anchors.end()) {
                value.Fail("unknown anchor");
            }
            // An anchored list of three scalars has size 4, so its alias adds 1 above and 4 here.
            // The copy keeps the lines of the anchored value.
            Count(value, depth, anchored->second.size, anchored->second.height);
            return anchored->second.value;
        } else if (m_event.type == YAML_SCALAR_EVENT) {
            anchor = ToText(m_event.data.scalar.anchor);
            ReadScalar(value);
        } else if (m_event.type == YAML_SEQUENCE_START_EVENT) {
            anchor = ToText(m_event.data.sequence_start.anchor);
            ReadList(value, depth);
        } else {
            anchor = ToText(m_event.data.mapping_start.anchor);
            ReadMap(value, depth);
        }
        return value;
    }

    /// Counts `size` values, as deep as `height` below `depth`, and refuses a tree that grows too large.
    void Count(const ContentValue& at, int depth, std::size_t size, int height) {
        m_valuesMade += size;
        m_deepest = std::max(m_deepest, depth + height);
        if (m_deepest > MAX_DEPTH) {
            at.Fail("nested too deeply");
        }
        if (m_valuesMade > MAX_VALUES) {
            at.Fail("holds too many values once its aliases are counted");
        }
    }

    void ReadScalar(ContentValue& value) const {
        const std::string text = ToText(m_event.data.scalar.value);
        // A plain empty value or ~ stays as ValueAt made it, while the quoted "" and "~" are
        // scalars.
        if (m_event.data.scalar.style != YAML_PLAIN_SCALAR_STYLE || (!text.empty() && text != "~")) {
            value.m_kind = ContentValue::Kind::Scalar;
            value.m_text = text;
        }
    }

    void ReadList(ContentValue& list, int depth) {
        list.m_kind = ContentValue::Kind::List;
        while (Next() != YAML_SEQUENCE_END_EVENT) {
            list.m_items.push_back(ReadValue(depth + 1));
        }
    }

    void ReadMap(ContentValue& map, int depth) {
        map.m_kind = ContentValue::Kind::Map;
        std::unordered_set<std::string> keys;
        ContentValue merged;
        while (Next() != YAML_MAPPING_END_EVENT) {
            ContentValue key = ReadValue(depth + 1);
            Next();
            ContentValue value = ReadValue(depth + 1);
            if (!keys.insert(key.Text()).second) {
                key.Fail("'" + key.Text() + "' is written twice");
            }
            if (key.Text() == "<<") {
                // Held back until the map is complete, as keys written after it also take
                // precedence.
                merged = std::move(value);
            } else {
                map.m_entries.push_back({std::move(key), std::move(value)});
            }
        }
        // Merged entries go in front, in their own order: own c with merged a, c, b gives a, b, c.
        // insert may move the entries, so place is taken from its result.
        auto place = map.m_entries.begin();
        for (const ContentValue::Entry& entry : merged.Entries()) {
            if (!keys.contains(entry.key.Text())) {
                place = map.m_entries.insert(place, entry) + 1;
            }
        }
    }

    std::shared_ptr<const std::string> m_file;
    yaml_parser_t m_parser{};
    yaml_event_t m_event{};
    std::map<std::string, Anchored> m_anchors;
    std::size_t m_valuesMade = 0;
    int m_deepest = 0;
};

ContentValue ContentValue::Parse(std::string_view yaml, std::string file) {
    return YamlReader(yaml, std::move(file)).ReadDocument();
}

} // namespace vusk::engine
