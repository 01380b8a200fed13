/*
 * Draws the samples of a run as stacked line charts in one SVG text, and writes the same samples
 * out as CSV. PlotCurves sets up a table of panels and hands them in turn to a Canvas, which
 * appends markup to a single string that Finish closes. The panels share the logarithmic time axis
 * of X, while Draw fits the vertical range of each to its own values. Samples are taken in the
 * order given and are not sorted, so the curves and the end of the axis rely on their being in
 * order of time.
 */
#include "programs/sim/Plot.h"

#include "base/Format.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace vusk::sim {

namespace {

constexpr double WIDTH = 720;
constexpr double PANEL_HEIGHT = 170;
constexpr double LEFT = 70;
constexpr double RIGHT = 20;
constexpr double TOP = 30;
constexpr double GAP = 40;
// The left edge of the time axis. A logarithmic axis has no place for zero, so earlier moments are
// drawn here.
constexpr double FIRST_SECOND = 10;

struct Panel {
    const char* title;
    std::function<double(const Sample&)> value;
    bool logarithmic;
    const char* colour;
};

/// Moments worth a tick on the time axis.
constexpr std::pair<double, const char*> TIME_TICKS[] = {
    {10, "10 s"},          {60, "1 min"},           {600, "10 min"},
    {3600, "1 h"},         {6 * 3600, "6 h"},       {86400, "1 day"},
    {7 * 86400, "1 week"}, {28 * 86400, "4 weeks"}, {365 * 86400.0, "1 year"},
};

class Canvas {
public:
    // The axis spans at least 100 seconds, so that the divisor in X, the logarithm of m_lastSecond
    // / FIRST_SECOND, is not zero for an empty or very short run. Four panels make the picture 30
    // + 4 * 210 = 870 high.
    Canvas(double lastSecond, int panels)
        : m_lastSecond(std::max(lastSecond, FIRST_SECOND * 10)), m_height(TOP + panels * (PANEL_HEIGHT + GAP)) {
        m_svg = Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\" "
                       "font-family=\"sans-serif\" font-size=\"11\">\n<rect width=\"100%\" height=\"100%\" "
                       "fill=\"white\"/>\n",
                       WIDTH, m_height);
    }

    // Equal ratios of time take equal widths. In a run of 1000 seconds, 100 seconds has a share of
    // 1/2 and lands at 70 + 0.5 * 630 = 385.
    double X(double seconds) const {
        const double share =
            std::log(std::max(seconds, FIRST_SECOND) / FIRST_SECOND) / std::log(m_lastSecond / FIRST_SECOND);
        return LEFT + share * (WIDTH - LEFT - RIGHT);
    }

    void Draw(const Panel& panel, int index, const std::vector<Sample>& samples) {
        const double top = TOP + index * (PANEL_HEIGHT + GAP);
        const double bottom = top + PANEL_HEIGHT;
        double low = std::numeric_limits<double>::infinity();
        double high = -low;
        for (const Sample& sample : samples) {
            if (const double y = Scale(panel, panel.value(sample)); std::isfinite(y)) {
                low = std::min(low, y);
                high = std::max(high, y);
            }
        }
        // Still infinite when no sample gave a finite value; a range of 0 to 1 then keeps the
        // labels finite.
        if (!std::isfinite(low)) {
            low = 0;
            high = 1;
        }
        // A flat curve would make y divide by zero.
        if (high - low < 1e-9) {
            high = low + 1;
        }
        // SVG counts y downwards, so the range is flipped: in the first panel low lies at 200 and
        // high at 30.
        const auto y = [&](double scaled) { return bottom - (scaled - low) / (high - low) * PANEL_HEIGHT; };
        m_svg += Format("<text x=\"{0}\" y=\"{1}\" font-weight=\"bold\">{2}</text>\n", LEFT, top - 8, panel.title);
        m_svg += Format("<rect x=\"{0}\" y=\"{1}\" width=\"{2}\" height=\"{3}\" fill=\"none\" stroke=\"#999\"/>\n",
                        LEFT, top, WIDTH - LEFT - RIGHT, PANEL_HEIGHT);
        for (const auto& [seconds, label] : TIME_TICKS) {
            if (seconds <= m_lastSecond) {
                m_svg += Format("<line x1=\"{0:F1}\" y1=\"{1}\" x2=\"{0:F1}\" y2=\"{2}\" stroke=\"#ddd\"/>\n"
                                "<text x=\"{0:F1}\" y=\"{3}\" text-anchor=\"middle\" fill=\"#555\">{4}</text>\n",
                                X(seconds), top, bottom, bottom + 13, label);
            }
        }
        for (int tick = 0; tick <= 4; ++tick) {
            const double scaled = low + (high - low) * tick / 4;
            const std::string label = panel.logarithmic ? Format("1e{0:F0}", scaled) : Format("{0:F0}", scaled);
            m_svg += Format("<text x=\"{0}\" y=\"{1:F1}\" text-anchor=\"end\" fill=\"#555\">{2}</text>\n", LEFT - 6,
                            y(scaled) + 4, label);
        }
        std::string points;
        for (const Sample& sample : samples) {
            // Values without a place on the scale are left out, and the line joins their
            // neighbours directly.
            if (const double scaled = Scale(panel, panel.value(sample)); std::isfinite(scaled)) {
                points += Format("{0:F1},{1:F1} ", X(sample.seconds), y(scaled));
            }
        }
        m_svg += Format("<polyline fill=\"none\" stroke=\"{0}\" stroke-width=\"1.5\" points=\"{1}\"/>\n", panel.colour,
                        points);
    }

    std::string Finish() { return m_svg + "</svg>\n"; }

private:
    static double Scale(const Panel& panel, double value) {
        if (!panel.logarithmic) {
            return value;
        }
        // Zero and negative amounts have no logarithm; the NaN makes both passes of Draw skip
        // them.
        return value > 0 ? std::log10(value) : std::numeric_limits<double>::quiet_NaN();
    }

    double m_lastSecond;
    double m_height;
    std::string m_svg;
};

} // namespace

std::string PlotCurves(const Report& report) {
    const Panel panels[] = {
        {"Gold held", [](const Sample& sample) { return sample.gold; }, true, "#b8860b"},
        {"Income, gold a second", [](const Sample& sample) { return sample.income; }, true, "#2e7d32"},
        {"Rooms owned", [](const Sample& sample) { return static_cast<double>(sample.rooms); }, false, "#1565c0"},
        {"Highest location", [](const Sample& sample) { return static_cast<double>(sample.location); }, false,
         "#6a1b9a"},
    };
    const double last = report.samples.empty() ? 0 : report.samples.back().seconds;
    Canvas canvas(last, static_cast<int>(std::size(panels)));
    for (int index = 0; index < static_cast<int>(std::size(panels)); ++index) {
        canvas.Draw(panels[index], index, report.samples);
    }
    return canvas.Finish();
}

std::string SamplesAsCsv(const Report& report) {
    std::string text = "seconds,gold,income,rooms,location,prestige\n";
    for (const Sample& sample : report.samples) {
        // The order of the values must match the header line above.
        text += Format("{0:F0},{1:e3},{2:e3},{3},{4},{5:e3}\n", sample.seconds, sample.gold, sample.income,
                       sample.rooms, sample.location, sample.prestige);
    }
    return text;
}

} // namespace vusk::sim
