#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// One chart drawn as inline SVG: a plot area with its two axes (linear, or logarithmic by
// decades), round ticks, and what is drawn in data coordinates (polylines, markers, bars, lines
// across the area, texts, a heat map with its colour bar). Points that an axis cannot show (a
// value <= 0 on a logarithmic axis, a value that is not finite) are left out; a polyline is cut
// there. Every text given is escaped.
class SvgPlot {
public:
    struct Axis {
        double min = 0.0;
        double max = 1.0;
        bool log = false;
        std::string label;
        // Ticks given by the caller (value, label); when empty, round ticks are chosen.
        std::vector<std::pair<double, std::string>> ticks;
    };
    enum class Shape { Circle, Square, Diamond, Triangle, Cross };

    // width and height of the whole chart in SVG units; the margins hold the tick labels,
    // the axis labels and (rightBand) a colour bar or a legend.
    SvgPlot(double width, double height, double rightBand = 20.0);

    void SetX(Axis axis) { x_ = std::move(axis); }
    void SetY(Axis axis) { y_ = std::move(axis); }
    const Axis& GetX() const { return x_; }
    const Axis& GetY() const { return y_; }

    // Data to SVG coordinates (y grows downwards in SVG). On a logarithmic axis a value <= 0
    // maps to the lower edge.
    double X(double value) const;
    double Y(double value) const;
    // Whether the axis can show the value (finite, > 0 on a logarithmic axis).
    static bool Shows(const Axis& axis, double value);

    void Polyline(const std::vector<double>& xs, const std::vector<double>& ys, const std::string& colour,
                  double width = 1.5, bool dashed = false);
    // A marker of size (SVG units) at a point, with an optional tooltip and a label beside it.
    void Marker(double x, double y, Shape shape, const std::string& colour, double size = 4.0,
                const std::string& tooltip = std::string(), const std::string& label = std::string(),
                bool hollow = false);
    // A bar from the lower edge of the plot area (or from 0 on a linear axis that holds 0) up
    // to y, centred on x, halfWidth in data units of x.
    void Bar(double x, double halfWidth, double y, const std::string& colour,
             const std::string& tooltip = std::string());
    // A line across the plot area at a value of y (horizontal) or of x (vertical), with a label
    // at its end.
    void HorizontalLine(double y, const std::string& colour, const std::string& label, bool dashed = true);
    void VerticalLine(double x, const std::string& colour, const std::string& label, bool dashed = true);
    // A text at a data point (anchor: "start", "middle" or "end").
    void Text(double x, double y, const std::string& text, const std::string& anchor = "start",
              const std::string& colour = "#222");
    // A legend in the upper right corner of the plot area: a swatch and a label per entry.
    void Legend(const std::vector<std::pair<std::string, std::string>>& entries);

    // A heat map of columns × rows cells: cell (c, r) is centred on (x0 + c·dx, y0 + r·dy) and
    // coloured by values[r·columns + c] on a logarithmic scale from low to high (both > 0);
    // values below low take the lowest colour, values <= 0 or not finite are grey. The colour
    // bar is drawn in the right band with its label.
    void HeatMap(std::size_t columns, std::size_t rows, double x0, double dx, double y0, double dy,
                 const std::vector<double>& values, double low, double high, const std::string& barLabel);

    // The chart: an <svg> element with the axes and ticks drawn over what was added, titled
    // (for screen readers and tooltips) with title. id: unique in the page (it names the
    // clipping path of the plot area).
    std::string Svg(const std::string& id, const std::string& title) const;

    // Round ticks for a linear axis: multiples of a step of 1, 2 or 5 times a power of ten,
    // chosen so that about target ticks fall within [min, max] (all inside, ends included).
    static std::vector<double> NiceTicks(double min, double max, int target = 6);
    // The step NiceTicks uses.
    static double NiceStep(double min, double max, int target = 6);
    // The powers of ten within [min, max] (min > 0); when the range spans more than maxCount
    // decades, every k-th power only.
    static std::vector<double> LogTicks(double min, double max, std::size_t maxCount = 10);
    // The colour of t in [0, 1] on the map's scale (dark violet to yellow), as "#rrggbb";
    // t outside is taken at the nearer end.
    static std::string Colour(double t);
    // The label of a tick: on a linear axis written with the decimals of the step, on a
    // logarithmic one as a power of ten.
    static std::string TickLabel(double value, double step);
    static std::string PowerLabel(double value);  // "10<tspan ...>k</tspan>" markup

    // Sizes of the plot area.
    double Left() const { return left_; }
    double Right() const { return width_ - right_; }
    double Top() const { return top_; }
    double Bottom() const { return height_ - bottom_; }

private:
    double Map(const Axis& axis, double value, double from, double to) const;
    std::string Axes() const;

    double width_;
    double height_;
    double left_ = 62.0;
    double right_;
    double top_ = 14.0;
    double bottom_ = 42.0;
    Axis x_;
    Axis y_;
    std::string body_;     // drawn inside the plot area (clipped)
    std::string overlay_;  // drawn over the axes (labels, colour bar, legend)
};
