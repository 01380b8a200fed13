/*
 * Collects headings and pictures as SVG markup and has the whole drawn at the end. One point marks
 * where the next picture goes, and the furthest right and bottom edges so far give the start of
 * the next row and finally the size of the sheet. PngSize stands apart and reads a picture's size
 * from its header without decoding it.
 */
#include "programs/bake/art/ContactSheet.h"

#include "programs/bake/art/Rasteriser.h"

#include <algorithm>
#include <cstdint>
#include <fmt/core.h>
#include <glib.h>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace vusk::bake {
namespace {

constexpr double LABEL_HEIGHT = 18;
// An estimate for each byte of a label, used to keep neighbouring labels apart; the text is not
// measured.
constexpr double LETTER_WIDTH = 7;

std::string Base64(const std::string& bytes) {
    // GLib allocates the text, so g_free has to release it.
    const std::unique_ptr<gchar, decltype(&g_free)> text(
        g_base64_encode(reinterpret_cast<const guchar*>(bytes.data()), bytes.size()), g_free);
    return text.get();
}

std::string Escaped(const std::string& text) {
    const std::unique_ptr<gchar, decltype(&g_free)> escaped(g_markup_escape_text(text.c_str(), -1), g_free);
    return escaped.get();
}

} // namespace

void ContactSheet::AddHeading(const std::string& text) {
    StartRow();
    m_markup += fmt::format(R"(<text x="{}" y="{}" fill="#ffc72e">{}</text>)", GAP, m_y + GAP, Escaped(text));
    m_y += LABEL_HEIGHT;
    // Only the bottom edge grows here. The right edge stays 0 until a picture is added, so ToPng
    // treats a sheet of headings alone as empty.
    m_bottom = std::max(m_bottom, m_y);
}

void ContactSheet::AddPicture(const std::string& label, const std::string& png, double width, double height) {
    const double cellWidth = std::max(width, LETTER_WIDTH * static_cast<double>(label.size()));
    // The first test keeps a picture that is wider than a row from starting a new one when its row
    // is still empty. Otherwise, at x 1250 in a row of 1340, a cell of 100 would reach 1350 and
    // moves down.
    if (m_x > GAP && m_x + cellWidth > m_rowWidth) {
        StartRow();
    }
    const std::string place = fmt::format(R"(x="{}" y="{}" width="{}" height="{}")", m_x, m_y, width, height);
    m_markup += fmt::format(R"(<rect {0} fill="#3d3670"/><image {0} href="data:image/png;base64,{1}"/>)"
                            R"(<text x="{2}" y="{3}" fill="#b4b9e6">{4}</text>)",
                            place, Base64(png), m_x, m_y + height + GAP, Escaped(label));
    m_x += cellWidth + GAP;
    m_right = std::max(m_right, m_x);
    m_bottom = std::max(m_bottom, m_y + height + LABEL_HEIGHT + GAP);
}

std::string ContactSheet::ToPng() const {
    if (m_right == 0) {
        throw std::invalid_argument("There is nothing to lay out");
    }
    const PixelSize size{static_cast<int>(m_right), static_cast<int>(m_bottom)};
    return RasteriseDocument(
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" font-family="'M PLUS 1'" )"
                    R"(font-weight="700" font-size="12"><rect width="{0}" height="{1}" fill="#1c1536"/>{2}</svg>)",
                    size.width, size.height, m_markup),
        size);
}

void ContactSheet::StartRow() {
    m_x = GAP;
    // Moves below the tallest cell so far. Directly after a heading, or on a new sheet, nothing
    // lies lower than the current row, so no space is lost.
    m_y = std::max(m_y, m_bottom);
}

std::pair<int, int> PngSize(const std::string& png) {
    using namespace std::string_view_literals;
    // The literal needs its suffix, because it contains zero bytes at which a plain string would
    // end. It covers the 8 signature bytes and the length and type of the first chunk, 16 bytes in
    // all, so width and height follow at 16 and 20 and end at 24.
    static constexpr std::string_view SIGNATURE = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR"sv;
    if (png.size() < 24 || std::string_view(png).substr(0, SIGNATURE.size()) != SIGNATURE) {
        throw std::invalid_argument("This is not a PNG");
    }
    const auto number = [&png](size_t at) {
        uint32_t value = 0;
        for (size_t i = at; i < at + 4; ++i) {
            // The highest byte comes first: 00 00 01 40 gives 320. Without the cast, a byte above
            // 7F could be negative and spoil the higher bits.
            value = value << 8 | static_cast<unsigned char>(png[i]);
        }
        if (value == 0 || value > INT32_MAX) {
            throw std::invalid_argument("This PNG has no sensible size");
        }
        return static_cast<int>(value);
    };
    return {number(16), number(20)};
}

} // namespace vusk::bake
