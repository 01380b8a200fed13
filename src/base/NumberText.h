#pragma once

#include "base/Culture.h"
#include "base/Decimal.h"

/// The number formats behind Format, which describes them and is what callers use.
namespace vusk {

std::string NumberText(std::int64_t number, std::string_view format, const Culture& culture);
std::string NumberText(std::uint64_t number, std::string_view format, const Culture& culture);
std::string NumberText(float number, std::string_view format, const Culture& culture);
std::string NumberText(double number, std::string_view format, const Culture& culture);
std::string NumberText(Decimal number, std::string_view format, const Culture& culture);

} // namespace vusk
