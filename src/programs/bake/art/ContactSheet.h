#pragma once

#include <string>
#include <utility>

namespace vusk::bake {

/// Sets pictures in rows like words, each on a lighter patch that shows its bounds and with its name below it, under
/// headings that start rows of their own. The names may hold any text; they are escaped for the document.
class ContactSheet {
public:
    /// No row grows wider than `rowWidth` pixels, unless one picture alone is wider.
    explicit ContactSheet(double rowWidth) : m_rowWidth(rowWidth) {}

    void AddHeading(const std::string& text);
    /// Draws the PNG at `width` by `height` pixels, whatever its own size.
    void AddPicture(const std::string& label, const std::string& png, double width, double height);

    /// The whole sheet as a PNG. Throws when it holds nothing or cannot be drawn.
    std::string ToPng() const;

private:
    static constexpr double GAP = 12;

    void StartRow();

    double m_rowWidth;
    std::string m_markup;
    double m_x = GAP;
    double m_y = GAP;
    double m_right = 0;
    double m_bottom = 0;
};

/// The width and height that a PNG's header gives. Throws when the bytes are no PNG.
std::pair<int, int> PngSize(const std::string& png);

} // namespace vusk::bake
