/*
 * Builds one SVG chart as text. Each drawing call maps its data coordinates through the current
 * axes and appends markup right away, to body_ (clipped to the plot area) or to overlay_ (drawn
 * above the axes). SetX and SetY must therefore come before any drawing call, because a point
 * drawn earlier keeps the pixel position of the axes in force at that time. Svg assembles the
 * pieces in this order: background, clipped body, axes and ticks computed from the final axes,
 * then the overlay. The static tick, step, colour and label helpers are shared by Axes and HeatMap
 * and can be used on their own.
 */
#include "app/SvgPlot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/HtmlText.h"

namespace {

// A coordinate with two decimals (SVG takes '.' whatever the locale: no stream is used).
std::string N(double value)
{
    // snprintf with "%.2f" gives at most two decimals. Trailing zeros are stripped only when a '.'
    // is present, so "100" keeps its zeros, "2.50" becomes "2.5" and "3.00" becomes "3".
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text(buffer);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.001 formats as "-0.00", which trims to "-0"; it is written as
    // "0".
    if (text == "-0") text = "0";
    return text;
}

std::string Tooltip(const std::string& tooltip)
{
    // An empty tooltip adds nothing, so the element carries no <title> child.
    return tooltip.empty() ? std::string() : "<title>" + HtmlText::Escape(tooltip) + "</title>";
}

// The scale's stops: dark violet, blue, teal, green, yellow (perceptually ordered, legible in
// grey when printed).
struct Stop {
    // Position of the stop on the scale. The stops must be listed in ascending t from 0 to 1,
    // because Colour walks them in order.
    double t;
    int r, g, b;
};
constexpr Stop kStops[] = {
    {0.00, 0x44, 0x01, 0x54}, {0.25, 0x3b, 0x52, 0x8b}, {0.50, 0x21, 0x91, 0x8c},
    {0.75, 0x5e, 0xc9, 0x62}, {1.00, 0xfd, 0xe7, 0x25},
};

// Size of the axis labels and of the colour-bar label; tick and marker texts use 10.
constexpr double kFontSize = 11.0;

}  // namespace

// rightBand is the whole right margin. The plot area ends at width - rightBand, and HeatMap draws
// its colour bar in that band.
SvgPlot::SvgPlot(double width, double height, double rightBand) : width_(width), height_(height), right_(rightBand) { }

bool SvgPlot::Shows(const Axis& axis, double value)
{
    // A NaN or infinity is never drawn, and neither is a value <= 0 on a logarithmic axis.
    return std::isfinite(value) && (!axis.log || value > 0.0);
}

// Linear interpolation from [min, max] onto [from, to], done in decades on a log axis. Example:
// log axis 1 to 100 and value 10 give v = 1, a = 0, b = 2, so the result lies halfway between from
// and to.
double SvgPlot::Map(const Axis& axis, double value, double from, double to) const
{
    double a = axis.min;
    double b = axis.max;
    double v = value;
    if (axis.log) {
        a = std::log10(a);
        b = std::log10(b);
        v = value > 0.0 ? std::log10(value) : a;
    }
    // A zero-width or reversed range, or one that became NaN, maps every value to the middle of
    // the span instead of dividing by zero.
    if (!(b > a)) return (from + to) / 2.0;
    return from + (v - a) / (b - a) * (to - from);
}

double SvgPlot::X(double value) const
{
    return Map(x_, value, Left(), Right());
}

double SvgPlot::Y(double value) const
{
    // Mapping min to Bottom and max to Top makes larger data values go up, although SVG y grows
    // downwards.
    return Map(y_, value, Bottom(), Top());
}

void SvgPlot::Polyline(const std::vector<double>& xs, const std::vector<double>& ys, const std::string& colour,
                       double width, bool dashed)
{
    // points collects "x,y " pairs, each followed by a blank. count is the number of pairs in the
    // current unbroken segment.
    std::string points;
    std::size_t count = 0;
    const auto flush = [&] {
        if (count >= 2) {
            body_ += "<polyline fill=\"none\" stroke=\"" + colour + "\" stroke-width=\"" + N(width) + "\"" +
                     (dashed ? " stroke-dasharray=\"5 3\"" : "") + " points=\"" + points + "\"/>\n";
        } else if (count == 1) {
            // A lone point is still shown.
            const std::size_t comma = points.find(',');
            // With a single pair "12.5,40 ", the x is the text before the comma and the y is the
            // text after it without the trailing blank (size - comma - 2 characters). The dot
            // radius is the stroke width.
            body_ += "<circle r=\"" + N(width) + "\" fill=\"" + colour + "\" cx=\"" + points.substr(0, comma) +
                     "\" cy=\"" + points.substr(comma + 1, points.size() - comma - 2) + "\"/>\n";
        }
        points.clear();
        count = 0;
    };
    // When the two vectors differ in length, the surplus values of the longer one are ignored.
    const std::size_t n = std::min(xs.size(), ys.size());
    for (std::size_t i = 0; i < n; ++i) {
        // A point that cannot be shown ends the current segment, so the line is drawn as separate
        // pieces on each side of the gap rather than joined across it.
        if (!Shows(x_, xs[i]) || !Shows(y_, ys[i])) {
            flush();
            continue;
        }
        points += N(X(xs[i])) + "," + N(Y(ys[i])) + " ";
        ++count;
    }
    flush();
}

void SvgPlot::Marker(double x, double y, Shape shape, const std::string& colour, double size,
                     const std::string& tooltip, const std::string& label, bool hollow)
{
    // A marker whose point cannot be shown is dropped silently, label included.
    if (!Shows(x_, x) || !Shows(y_, y)) return;
    const double px = X(x);
    const double py = Y(y);
    // A hollow marker is white with a coloured outline; a filled one is coloured with a thin black
    // outline.
    const std::string paint = hollow ? "fill=\"#fff\" stroke=\"" + colour + "\" stroke-width=\"1.5\""
                                     : "fill=\"" + colour + "\" stroke=\"#000\" stroke-width=\"0.6\"";
    std::string element;
    switch (shape) {
    case Shape::Circle:
        element = "<circle cx=\"" + N(px) + "\" cy=\"" + N(py) + "\" r=\"" + N(size) + "\" " + paint + ">";
        element += Tooltip(tooltip) + "</circle>";
        break;
    case Shape::Square:
        element = "<rect x=\"" + N(px - size) + "\" y=\"" + N(py - size) + "\" width=\"" + N(2 * size) +
                  "\" height=\"" + N(2 * size) + "\" " + paint + ">" + Tooltip(tooltip) + "</rect>";
        break;
    case Shape::Diamond:
        // The diamond's half-diagonal is 1.3·size, so it looks as large as a square of half-side
        // size.
        element = "<polygon points=\"" + N(px) + "," + N(py - size * 1.3) + " " + N(px + size * 1.3) + "," + N(py) +
                  " " + N(px) + "," + N(py + size * 1.3) + " " + N(px - size * 1.3) + "," + N(py) + "\" " + paint +
                  ">" + Tooltip(tooltip) + "</polygon>";
        break;
    case Shape::Triangle:
        element = "<polygon points=\"" + N(px) + "," + N(py - size * 1.3) + " " + N(px + size * 1.2) + "," +
                  N(py + size * 0.9) + " " + N(px - size * 1.2) + "," + N(py + size * 0.9) + "\" " + paint + ">" +
                  Tooltip(tooltip) + "</polygon>";
        break;
    case Shape::Cross:
        element = "<path d=\"M" + N(px - size) + "," + N(py - size) + "L" + N(px + size) + "," + N(py + size) + "M" +
                  N(px - size) + "," + N(py + size) + "L" + N(px + size) + "," + N(py - size) + "\" stroke=\"" +
                  colour + "\" stroke-width=\"2.2\" fill=\"none\">" + Tooltip(tooltip) + "</path>";
        break;
    }
    // Markers go to the overlay, so they are not clipped at the plot edge and sit above the grid
    // lines.
    overlay_ += element + "\n";
    if (!label.empty()) {
        // The label sits just above and to the right of the marker. Its white stroke, painted
        // first, keeps it legible over lines.
        overlay_ += "<text x=\"" + N(px + size + 2) + "\" y=\"" + N(py - size - 1) +
                    "\" font-size=\"10\" fill=\"#000\" stroke=\"#fff\" stroke-width=\"2.5\" paint-order=\"stroke\">" +
                    HtmlText::Escape(label) + "</text>\n";
    }
}

void SvgPlot::Bar(double x, double halfWidth, double y, const std::string& colour, const std::string& tooltip)
{
    // Both edges and the top must be showable; a bar that starts at x <= 0 on a log x axis is left
    // out entirely.
    if (!Shows(x_, x - halfWidth) || !Shows(x_, x + halfWidth) || !Shows(y_, y)) return;
    // A linear y axis whose range holds 0 starts bars at 0, so negative values hang down from it.
    // Any other axis starts bars at the lower edge of the plot area.
    const double base = (!y_.log && y_.min <= 0.0 && y_.max >= 0.0) ? Y(0.0) : Bottom();
    const double top = Y(y);
    const double x0 = X(x - halfWidth);
    const double x1 = X(x + halfWidth);
    // Width and height are at least 0.5, so a zero-height bar still shows as a thin strip.
    body_ += "<rect x=\"" + N(std::min(x0, x1)) + "\" y=\"" + N(std::min(base, top)) + "\" width=\"" +
             N(std::max(std::fabs(x1 - x0), 0.5)) + "\" height=\"" + N(std::max(std::fabs(base - top), 0.5)) +
             "\" fill=\"" + colour + "\">" + Tooltip(tooltip) + "</rect>\n";
}

void SvgPlot::HorizontalLine(double y, const std::string& colour, const std::string& label, bool dashed)
{
    // The line spans the whole plot area. Its label goes in the overlay, 4 units in from the left
    // edge and 3 above the line.
    if (!Shows(y_, y)) return;
    const double py = Y(y);
    body_ += "<line x1=\"" + N(Left()) + "\" x2=\"" + N(Right()) + "\" y1=\"" + N(py) + "\" y2=\"" + N(py) +
             "\" stroke=\"" + colour + "\" stroke-width=\"1.2\"" + (dashed ? " stroke-dasharray=\"6 3\"" : "") + "/>\n";
    if (!label.empty()) {
        overlay_ += "<text x=\"" + N(Left() + 4) + "\" y=\"" + N(py - 3) + "\" font-size=\"10\" fill=\"" + colour +
                    "\" stroke=\"#fff\" stroke-width=\"2.5\" paint-order=\"stroke\">" + HtmlText::Escape(label) +
                    "</text>\n";
    }
}

void SvgPlot::VerticalLine(double x, const std::string& colour, const std::string& label, bool dashed)
{
    // The label is right-aligned just left of the line, near the bottom of the plot area.
    if (!Shows(x_, x)) return;
    const double px = X(x);
    body_ += "<line x1=\"" + N(px) + "\" x2=\"" + N(px) + "\" y1=\"" + N(Top()) + "\" y2=\"" + N(Bottom()) +
             "\" stroke=\"" + colour + "\" stroke-width=\"1.2\"" + (dashed ? " stroke-dasharray=\"6 3\"" : "") + "/>\n";
    if (!label.empty()) {
        overlay_ += "<text x=\"" + N(px - 3) + "\" y=\"" + N(Bottom() - 5) +
                    "\" font-size=\"10\" text-anchor=\"end\" fill=\"" + colour +
                    "\" stroke=\"#fff\" stroke-width=\"2.5\" paint-order=\"stroke\">" + HtmlText::Escape(label) +
                    "</text>\n";
    }
}

void SvgPlot::Text(double x, double y, const std::string& text, const std::string& anchor, const std::string& colour)
{
    if (!Shows(x_, x) || !Shows(y_, y)) return;
    // The anchor text is written into the text-anchor attribute as it is given; only the displayed
    // text is escaped.
    overlay_ += "<text x=\"" + N(X(x)) + "\" y=\"" + N(Y(y)) + "\" font-size=\"10\" text-anchor=\"" + anchor +
                "\" fill=\"" + colour + "\" stroke=\"#fff\" stroke-width=\"2.5\" paint-order=\"stroke\">" +
                HtmlText::Escape(text) + "</text>\n";
}

void SvgPlot::Legend(const std::vector<std::pair<std::string, std::string>>& entries)
{
    // Rows are 14 units apart, starting 6 below the top of the plot area.
    double y = Top() + 6;
    std::size_t longest = 0;
    for (const auto& entry : entries) longest = std::max(longest, entry.second.size());
    // The box width is estimated at 6 units per character of the longest label plus 26 for the
    // swatch and padding, since the real text width is not measured.
    const double boxWidth = 26.0 + 6.0 * static_cast<double>(longest);
    const double x = Right() - boxWidth - 4;
    overlay_ += "<rect x=\"" + N(x) + "\" y=\"" + N(y - 2) + "\" width=\"" + N(boxWidth) + "\" height=\"" +
                N(14.0 * static_cast<double>(entries.size()) + 4) +
                "\" fill=\"#fff\" fill-opacity=\"0.85\" stroke=\"#999\" stroke-width=\"0.5\"/>\n";
    for (const auto& [colour, label] : entries) {
        overlay_ += "<rect x=\"" + N(x + 4) + "\" y=\"" + N(y + 3) + "\" width=\"14\" height=\"4\" fill=\"" + colour +
                    "\"/><text x=\"" + N(x + 22) + "\" y=\"" + N(y + 9) + "\" font-size=\"10\">" +
                    HtmlText::Escape(label) + "</text>\n";
        y += 14.0;
    }
}

void SvgPlot::HeatMap(std::size_t columns, std::size_t rows, double x0, double dx, double y0, double dy,
                      const std::vector<double>& values, double low, double high, const std::string& barLabel)
{
    // 64 levels of colour: neighbouring cells of one level are drawn as one rectangle.
    constexpr int kLevels = 64;
    // low and high must be > 0. Both bounds are taken as decades once here, and the cells and the
    // bar ticks use the same values.
    const double logLow = std::log10(low);
    const double logHigh = std::log10(high);
    // Example: low 1e-6, high 1 and value 1e-3 give t = (-3 + 6) / 6 = 0.5, which is level 32.
    // Values below low clamp to level 0 and values above high clamp to 63. The value -1 marks
    // grey.
    const auto level = [&](double value) -> int {
        if (!std::isfinite(value) || value <= 0.0) return -1;
        // When high is not above low, every positive value takes the top level.
        if (!(logHigh > logLow)) return kLevels - 1;
        const double t = (std::log10(value) - logLow) / (logHigh - logLow);
        return std::clamp(static_cast<int>(t * kLevels), 0, kLevels - 1);
    };
    // A level is coloured at its middle: level 32 takes Colour(32.5 / 64).
    const auto colourOf = [](int l) { return l < 0 ? std::string("#d9d9d9") : Colour((l + 0.5) / kLevels); };
    for (std::size_t r = 0; r < rows; ++r) {
        // Row r is centred on y0 + r·dy and spans half a dy on each side; the same holds for
        // columns along x.
        const double cy = y0 + static_cast<double>(r) * dy;
        const double ya = Y(cy - dy / 2.0);
        const double yb = Y(cy + dy / 2.0);
        std::size_t c = 0;
        while (c < columns) {
            const std::size_t index = r * columns + c;
            // Cells beyond the end of values are grey, like cells without damage.
            const int l = index < values.size() ? level(values[index]) : -1;
            std::size_t end = c + 1;
            while (end < columns && r * columns + end < values.size() && level(values[r * columns + end]) == l) ++end;
            const double xa = X(x0 + static_cast<double>(c) * dx - dx / 2.0);
            const double xb = X(x0 + static_cast<double>(end - 1) * dx + dx / 2.0);
            // The extra 0.3 makes neighbouring rectangles overlap slightly, so no background line
            // shows between them.
            body_ += "<rect x=\"" + N(std::min(xa, xb)) + "\" y=\"" + N(std::min(ya, yb)) + "\" width=\"" +
                     N(std::fabs(xb - xa) + 0.3) + "\" height=\"" + N(std::fabs(yb - ya) + 0.3) + "\" fill=\"" +
                     colourOf(l) + "\"/>\n";
            c = end;
        }
    }

    // The colour bar: a column of the levels, its logarithmic ticks and its label.
    const double barX = Right() + 14.0;
    const double barWidth = 14.0;
    const double barTop = Top();
    const double barBottom = Bottom() - 26.0;
    // The bar is divided into kLevels equal bands between Top and 26 units above Bottom; the space
    // below holds the grey swatch.
    const double levelHeight = (barBottom - barTop) / kLevels;
    for (int l = 0; l < kLevels; ++l) {
        // Level 0 is drawn at the bottom and the top level at barTop, matching barY.
        const double y = barBottom - (l + 1) * levelHeight;
        overlay_ += "<rect class=\"colour-bar\" x=\"" + N(barX) + "\" y=\"" + N(y) + "\" width=\"" + N(barWidth) +
                    "\" height=\"" + N(levelHeight + 0.3) + "\" fill=\"" + colourOf(l) + "\"/>\n";
    }
    overlay_ += "<rect x=\"" + N(barX) + "\" y=\"" + N(barTop) + "\" width=\"" + N(barWidth) + "\" height=\"" +
                N(barBottom - barTop) + "\" fill=\"none\" stroke=\"#333\" stroke-width=\"0.6\"/>\n";
    const auto barY = [&](double value) {
        // Uses the same log mapping as level(), so a tick at value v sits beside the band where
        // cells of value v fall.
        if (!(logHigh > logLow)) return barTop;
        return barBottom - (std::log10(value) - logLow) / (logHigh - logLow) * (barBottom - barTop);
    };
    // At most 8 ticks are drawn: when the range spans more decades than that, only every k-th
    // decade gets one.
    for (const double tick : LogTicks(low, high, 8)) {
        const double y = barY(tick);
        overlay_ += "<line x1=\"" + N(barX + barWidth) + "\" x2=\"" + N(barX + barWidth + 4) + "\" y1=\"" + N(y) +
                    "\" y2=\"" + N(y) + "\" stroke=\"#333\"/><text x=\"" + N(barX + barWidth + 6) + "\" y=\"" +
                    N(y + 3.5) + "\" font-size=\"10\">" + PowerLabel(tick) + "</text>\n";
    }
    // The grey of the cells without damage, below the bar.
    overlay_ += "<rect x=\"" + N(barX) + "\" y=\"" + N(barBottom + 8) + "\" width=\"" + N(barWidth) +
                "\" height=\"10\" fill=\"#d9d9d9\" stroke=\"#333\" stroke-width=\"0.6\"/><text x=\"" +
                N(barX + barWidth + 6) + "\" y=\"" + N(barBottom + 17) + "\" font-size=\"10\">nul</text>\n";
    // The rotated label is centred 48 units right of the bar, past the tick labels.
    const double labelX = barX + barWidth + 48.0;
    const double labelY = (barTop + barBottom) / 2.0;
    overlay_ += "<text x=\"" + N(labelX) + "\" y=\"" + N(labelY) + "\" font-size=\"" + N(kFontSize) +
                "\" text-anchor=\"middle\" transform=\"rotate(90 " + N(labelX) + " " + N(labelY) + ")\">" +
                HtmlText::Escape(barLabel) + "</text>\n";
}

std::vector<double> SvgPlot::NiceTicks(double min, double max, int target)
{
    std::vector<double> ticks;
    const double step = NiceStep(min, max, target);
    // A zero step (empty or non-finite range, or target < 1) leaves a single tick at min, or none
    // when min is not finite.
    if (!(step > 0.0)) {
        if (std::isfinite(min)) ticks.push_back(min);
        return ticks;
    }
    // Ticks are k·step for whole k: k from ceil(min/step) to floor(max/step), with a margin of
    // a millionth of a step so that an end that is a multiple up to rounding counts. The count
    // is at most (max − min)/step + 1, a few times target by the choice of step.
    const double first = std::ceil(min / step - 1e-6);
    const double last = std::floor(max / step + 1e-6);
    for (double k = first; k <= last; k += 1.0) {
        const double value = k * step;
        // A value within a billionth of a step of zero is snapped to exactly 0, so its label reads
        // "0" and not a rounding residue.
        ticks.push_back(std::fabs(value) < step * 1e-9 ? 0.0 : value);
    }
    return ticks;
}

// Example: min 0, max 100, target 6 give raw 16.67, power 10 and fraction 1.667, so nice is 2 and
// the step is 20. NiceTicks then yields 0, 20, ..., 100.
double SvgPlot::NiceStep(double min, double max, int target)
{
    const double span = max - min;
    // A step of 0 tells NiceTicks that no round ticks exist.
    if (!std::isfinite(span) || !(span > 0.0) || target < 1) return 0.0;
    const double raw = span / target;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double fraction = raw / power;  // in [1, 10)
    // A fraction of 7 or more rounds up to 10 times the power.
    double nice = 10.0;
    if (fraction < 1.5) {
        nice = 1.0;
    } else if (fraction < 3.0) {
        nice = 2.0;
    } else if (fraction < 7.0) {
        nice = 5.0;
    }
    return nice * power;
}

std::vector<double> SvgPlot::LogTicks(double min, double max, std::size_t maxCount)
{
    std::vector<double> ticks;
    // The result is empty for min <= 0, for max < min, and for a non-finite max.
    if (!(min > 0.0) || !(max >= min) || !std::isfinite(max)) return ticks;
    // Exponents with a margin of 1e-9 decade so that 1e-5 given as 9.99999999999e-6 counts.
    const int first = static_cast<int>(std::ceil(std::log10(min) - 1e-9));
    const int last = static_cast<int>(std::floor(std::log10(max) + 1e-9));
    const int count = last - first + 1;
    // every is ceil(count / maxCount). Example: 1e-8 to 1e4 is 13 decades; with maxCount 8, every
    // = 2, giving 10^-8, 10^-6, ..., 10^4. Thinning always keeps the first power.
    const int every =
        maxCount == 0 ? 1 : std::max(1, (count + static_cast<int>(maxCount) - 1) / static_cast<int>(maxCount));
    for (int e = first; e <= last; ++e) {
        if ((e - first) % every == 0) ticks.push_back(std::pow(10.0, e));
    }
    return ticks;
}

std::string SvgPlot::Colour(double t)
{
    // Written as !(t > 0) so that NaN also becomes 0.
    if (!(t > 0.0)) t = 0.0;  // NaN too
    if (t > 1.0) t = 1.0;
    std::size_t k = 0;
    while (k + 2 < std::size(kStops) && t > kStops[k + 1].t) ++k;
    const Stop& a = kStops[k];
    const Stop& b = kStops[k + 1];
    // u is the position of t within the segment [a.t, b.t], from 0 to 1.
    const double u = (t - a.t) / (b.t - a.t);
    const auto mix = [u](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * u)); };
    char buffer[8];
    // The & 0xff masks keep each component to two hex digits, so the text fits the 8-byte buffer.
    std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", mix(a.r, b.r) & 0xff, mix(a.g, b.g) & 0xff,
                  mix(a.b, b.b) & 0xff);
    return buffer;
}

std::string SvgPlot::TickLabel(double value, double step)
{
    int decimals = 0;
    // A step below 1 sets the decimals to ceil(-log10(step)). Example: step 0.2 gives 1 decimal
    // and step 0.05 gives 2. Steps of 1 or more give none.
    if (step > 0.0 && step < 1.0) decimals = static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    const double magnitude = std::max(std::fabs(value), step);
    // Magnitudes from 1e7 up, or positive ones below 1e-4, switch to general notation with 3
    // significant digits.
    if (magnitude >= 1e7 || (magnitude > 0.0 && magnitude < 1e-4)) return HtmlText::General(value, 3);
    return HtmlText::Fixed(value, decimals);
}

std::string SvgPlot::PowerLabel(double value)
{
    // The exponent is rounded, so a value a rounding error away from a power of ten still gets the
    // exact label.
    const int exponent = static_cast<int>(std::lround(std::log10(value)));
    if (exponent == 0) return "1";
    if (exponent == 1) return "10";
    return "10<tspan dy=\"-4\" font-size=\"8\">" + std::to_string(exponent) + "</tspan>";
}

std::string SvgPlot::Axes() const
{
    std::string out;
    out += "<rect x=\"" + N(Left()) + "\" y=\"" + N(Top()) + "\" width=\"" + N(Right() - Left()) + "\" height=\"" +
           N(Bottom() - Top()) + "\" fill=\"none\" stroke=\"#333\" stroke-width=\"0.8\"/>\n";
    const auto ticksOf = [](const Axis& axis) {
        // Labels given by the caller are escaped here. Generated ones are not, because PowerLabel
        // returns markup that must stay as it is.
        std::vector<std::pair<double, std::string>> ticks = axis.ticks;
        if (!ticks.empty()) {
            for (auto& tick : ticks) tick.second = HtmlText::Escape(tick.second);
            return ticks;
        }
        if (axis.log) {
            const std::vector<double> powers = LogTicks(axis.min, axis.max);
            for (const double v : powers) ticks.emplace_back(v, PowerLabel(v));
            // Less than three decades: 2 and 5 times the powers of ten as well.
            if (powers.size() < 3 && axis.min > 0.0) {
                const int first = static_cast<int>(std::floor(std::log10(axis.min)));
                const int last = static_cast<int>(std::ceil(std::log10(axis.max)));
                for (int e = first; e <= last; ++e) {
                    for (const double m : {2.0, 5.0}) {
                        const double v = m * std::pow(10.0, e);
                        // Passing the value itself as the step gives a 2 or a 5 times a negative
                        // power just enough decimals, so 0.02 has 2.
                        if (v >= axis.min && v <= axis.max) ticks.emplace_back(v, TickLabel(v, v));
                    }
                }
            }
        } else {
            const double step = NiceStep(axis.min, axis.max);
            for (const double v : NiceTicks(axis.min, axis.max)) ticks.emplace_back(v, TickLabel(v, step));
        }
        return ticks;
    };
    // Caller ticks outside what the axis can show are skipped. Ticks outside [min, max] are still
    // drawn, at their mapped positions.
    for (const auto& [value, label] : ticksOf(x_)) {
        if (!Shows(x_, value)) continue;
        const double px = X(value);
        out += "<line x1=\"" + N(px) + "\" x2=\"" + N(px) + "\" y1=\"" + N(Top()) + "\" y2=\"" + N(Bottom()) +
               "\" stroke=\"#000\" stroke-opacity=\"0.12\"/><line x1=\"" + N(px) + "\" x2=\"" + N(px) + "\" y1=\"" +
               N(Bottom()) + "\" y2=\"" + N(Bottom() + 4) + "\" stroke=\"#333\"/><text x=\"" + N(px) + "\" y=\"" +
               N(Bottom() + 15) + "\" font-size=\"10\" text-anchor=\"middle\">" + label + "</text>\n";
    }
    for (const auto& [value, label] : ticksOf(y_)) {
        if (!Shows(y_, value)) continue;
        const double py = Y(value);
        out += "<line x1=\"" + N(Left()) + "\" x2=\"" + N(Right()) + "\" y1=\"" + N(py) + "\" y2=\"" + N(py) +
               "\" stroke=\"#000\" stroke-opacity=\"0.12\"/><line x1=\"" + N(Left() - 4) + "\" x2=\"" + N(Left()) +
               "\" y1=\"" + N(py) + "\" y2=\"" + N(py) + "\" stroke=\"#333\"/><text x=\"" + N(Left() - 6) + "\" y=\"" +
               N(py + 3.5) + "\" font-size=\"10\" text-anchor=\"end\">" + label + "</text>\n";
    }
    const double midX = (Left() + Right()) / 2.0;
    const double midY = (Top() + Bottom()) / 2.0;
    // The x label is centred 8 units above the bottom of the chart. The y label is turned to read
    // upwards and centred 14 units from the left edge.
    out += "<text x=\"" + N(midX) + "\" y=\"" + N(height_ - 8) + "\" font-size=\"" + N(kFontSize) +
           "\" text-anchor=\"middle\">" + HtmlText::Escape(x_.label) + "</text>\n";
    out += "<text x=\"14\" y=\"" + N(midY) + "\" font-size=\"" + N(kFontSize) +
           "\" text-anchor=\"middle\" transform=\"rotate(-90 14 " + N(midY) + ")\">" + HtmlText::Escape(y_.label) +
           "</text>\n";
    return out;
}

std::string SvgPlot::Svg(const std::string& id, const std::string& title) const
{
    // The clip id is derived from id, so two charts in one page need different ids or they will
    // share one clipping path.
    const std::string clip = HtmlText::Escape(id) + "-area";
    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"plot\" id=\"" + HtmlText::Escape(id) +
                      "\" viewBox=\"0 0 " + N(width_) + " " + N(height_) +
                      "\" role=\"img\" font-family=\"sans-serif\">\n";
    out += "<title>" + HtmlText::Escape(title) + "</title>\n";
    out += "<defs><clipPath id=\"" + clip + "\"><rect x=\"" + N(Left()) + "\" y=\"" + N(Top()) + "\" width=\"" +
           N(Right() - Left()) + "\" height=\"" + N(Bottom() - Top()) + "\"/></clipPath></defs>\n";
    out += "<rect x=\"0\" y=\"0\" width=\"" + N(width_) + "\" height=\"" + N(height_) + "\" fill=\"#fff\"/>\n";
    // Only body_ is clipped, which is why markers, labels and the legend placed in overlay_ can
    // reach past the plot edge.
    out += "<g clip-path=\"url(#" + clip + ")\">\n" + body_ + "</g>\n";
    out += Axes();
    out += overlay_;
    out += "</svg>\n";
    return out;
}
