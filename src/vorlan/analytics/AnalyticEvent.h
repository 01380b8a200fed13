#pragma once

#include "base/OrderedMap.h"

#include <variant>

namespace vusk::Vorlan {

/// A name with named values: `Analytics::Event("Prestige").Add("Count", count).Send()`.
/// Adding a name again replaces its value, and an empty text is left out.
class AnalyticEvent {
public:
    using Attribute = std::variant<bool, int, float, double, std::string>;

    explicit AnalyticEvent(std::string name) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const OrderedMap<std::string, Attribute>& Attributes() const { return m_attributes; }

    AnalyticEvent& Add(std::string_view name, Attribute value);
    AnalyticEvent& AddString(std::string_view name, std::string_view value) { return Add(name, std::string(value)); }
    AnalyticEvent& AddInt(std::string_view name, int value) { return Add(name, value); }
    AnalyticEvent& AddFloat(std::string_view name, float value) { return Add(name, value); }
    AnalyticEvent& AddDouble(std::string_view name, double value) { return Add(name, value); }

    void Send() const;

private:
    std::string m_name;
    OrderedMap<std::string, Attribute> m_attributes;
};

} // namespace vusk::Vorlan
