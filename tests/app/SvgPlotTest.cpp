// The plotting module on known inputs: round ticks, decades, coordinate mapping, the colour
// scale's ends, what a logarithmic axis leaves out, and escaping.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/SvgPlot.h"

namespace {

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

TEST(SvgPlot, NiceTicksAreMultiplesOfOneTwoOrFiveTimesAPowerOfTen)
{
    struct Case {
        double min, max;
        int target;
        std::vector<double> ticks;
    };
    // Hand-worked: step = the span / target rounded to 1, 2, 5 or 10 times its power of ten
    // (fraction < 1.5 -> 1, < 3 -> 2, < 7 -> 5, else 10), ticks = the multiples within the range.
    const Case cases[] = {
        {0.0, 10.0, 5, {0, 2, 4, 6, 8, 10}},                    // 10/5 = 2
        {-1.25, 178.75, 6, {0, 50, 100, 150}},                  // 30 -> 3.0 x 10 -> 5 x 10
        {0.013, 0.087, 4, {0.02, 0.04, 0.06, 0.08}},            // 0.0185 -> 2 x 0.01
        {-3.0, 7.0, 10, {-3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7}},  // 1
        {-0.3, 0.3, 6, {-0.3, -0.2, -0.1, 0, 0.1, 0.2, 0.3}},   // 0.1: 0 stays exactly 0
        {5.0, 5.0, 6, {5}},                                     // an empty span: the one value
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = SvgPlot::NiceTicks(c.min, c.max, c.target);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.min << " " << c.max;
        for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k], c.ticks[k], 1e-12) << c.min;
    }
    EXPECT_TRUE(SvgPlot::NiceTicks(std::nan(""), 1.0).empty());
    EXPECT_DOUBLE_EQ(SvgPlot::NiceStep(0.0, 1000.0, 4), 200.0);  // 250 -> 2.5 x 100 -> 2 x 100
}

TEST(SvgPlot, LogTicksArePowersOfTenWithinTheRange)
{
    struct Case {
        double min, max;
        std::size_t maxCount;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {3e-6, 2e-3, 10, {1e-5, 1e-4, 1e-3}},
        {1e-5, 1e-3, 10, {1e-5, 1e-4, 1e-3}},                   // ends that are powers count
        {1.0, 1e20, 10, {1, 1e3, 1e6, 1e9, 1e12, 1e15, 1e18}},  // 21 decades: every third
        {20.0, 80.0, 10, {}},                                   // no power of ten inside
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = SvgPlot::LogTicks(c.min, c.max, c.maxCount);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.min << " " << c.max;
        for (std::size_t k = 0; k < ticks.size(); ++k) EXPECT_NEAR(ticks[k] / c.ticks[k], 1.0, 1e-12);
    }
    EXPECT_TRUE(SvgPlot::LogTicks(0.0, 10.0).empty());
    EXPECT_TRUE(SvgPlot::LogTicks(10.0, 1.0).empty());
}

TEST(SvgPlot, MapsDataToTheplotArea)
{
    // 400 x 300 with a right band of 20: the area runs from x = 62 to 380 and from y = 14
    // (top) to 300 - 42 = 258 (bottom).
    SvgPlot plot(400, 300, 20);
    plot.SetX({0.0, 10.0, false, "x", {}});
    plot.SetY({1.0, 1000.0, true, "y", {}});
    EXPECT_DOUBLE_EQ(plot.X(0.0), 62.0);
    EXPECT_DOUBLE_EQ(plot.X(10.0), 380.0);
    EXPECT_DOUBLE_EQ(plot.X(5.0), 221.0);
    EXPECT_DOUBLE_EQ(plot.Y(1.0), 258.0);
    EXPECT_DOUBLE_EQ(plot.Y(1000.0), 14.0);
    EXPECT_NEAR(plot.Y(10.0), 258.0 - 244.0 / 3.0, 1e-9);  // one decade of three
    EXPECT_FALSE(SvgPlot::Shows(plot.GetY(), 0.0));
    EXPECT_FALSE(SvgPlot::Shows(plot.GetY(), -1.0));
    EXPECT_FALSE(SvgPlot::Shows(plot.GetX(), std::nan("")));
    EXPECT_TRUE(SvgPlot::Shows(plot.GetX(), -1.0));
}

TEST(SvgPlot, ColourScaleRunsFromVioletToYellow)
{
    EXPECT_EQ(SvgPlot::Colour(0.0), "#440154");
    EXPECT_EQ(SvgPlot::Colour(1.0), "#fde725");
    EXPECT_EQ(SvgPlot::Colour(0.5), "#21918c");
    EXPECT_EQ(SvgPlot::Colour(-3.0), "#440154");
    EXPECT_EQ(SvgPlot::Colour(7.0), "#fde725");
    EXPECT_EQ(SvgPlot::Colour(std::nan("")), "#440154");
    // Halfway between the first two stops: each channel the rounded mean.
    EXPECT_EQ(SvgPlot::Colour(0.125), "#402a70");
}

TEST(SvgPlot, TickLabelsAreFrench)
{
    EXPECT_EQ(SvgPlot::TickLabel(0.25, 0.05), "0,25");
    EXPECT_EQ(SvgPlot::TickLabel(150.0, 50.0), "150");
    EXPECT_EQ(SvgPlot::TickLabel(-0.5, 0.5), "-0,5");
    EXPECT_EQ(SvgPlot::PowerLabel(1.0), "1");
    EXPECT_EQ(SvgPlot::PowerLabel(10.0), "10");
    EXPECT_NE(SvgPlot::PowerLabel(1e-5).find(">-5<"), std::string::npos);
}

TEST(SvgPlot, LeavesOutWhatALogarithmicAxisCannotShow)
{
    SvgPlot plot(400, 300);
    plot.SetX({0.0, 4.0, false, "x", {}});
    plot.SetY({1.0, 1000.0, true, "y", {}});
    // 1, then a gap at -1, then 10 and 100: a lone point and a line of two.
    plot.Polyline({0, 1, 2, 3}, {1.0, -1.0, 10.0, 100.0}, "#000");
    const std::string svg = plot.Svg("p", "t");
    EXPECT_EQ(Count(svg, "<polyline"), 1u);
    EXPECT_EQ(Count(svg, "<circle"), 1u);
    SvgPlot empty(400, 300);
    empty.SetY({1.0, 10.0, true, "y", {}});
    empty.Marker(1.0, 0.0, SvgPlot::Shape::Circle, "#000");
    empty.Bar(0.5, 0.1, -2.0, "#000");
    EXPECT_EQ(Count(empty.Svg("q", "t"), "<circle"), 0u);
}

TEST(SvgPlot, HeatMapColoursOnALogarithmicScaleAndGreysZeros)
{
    SvgPlot plot(400, 300, 100);
    plot.SetX({-0.5, 1.5, false, "x", {}});
    plot.SetY({-0.5, 1.5, false, "y", {}});
    // Row 0: the lowest and the highest value; row 1: no damage, the highest.
    plot.HeatMap(2, 2, 0.0, 1.0, 0.0, 1.0, {1e-6, 1e-3, 0.0, 1e-3}, 1e-6, 1e-3, "dommage");
    const std::string svg = plot.Svg("h", "t");
    const std::string lowest = SvgPlot::Colour(0.5 / 64);
    const std::string highest = SvgPlot::Colour(63.5 / 64);
    // Each in its cell, then once in the colour bar.
    EXPECT_EQ(Count(svg, "fill=\"" + lowest + "\""), 2u);
    EXPECT_EQ(Count(svg, "fill=\"" + highest + "\""), 3u);
    EXPECT_NE(svg.find("fill=\"#d9d9d9\""), std::string::npos);
    EXPECT_EQ(Count(svg, "class=\"colour-bar\""), 64u);
    // Decades 1e-6 to 1e-3 on the bar.
    EXPECT_NE(svg.find(">-6<"), std::string::npos);
    EXPECT_NE(svg.find(">-3<"), std::string::npos);
}

TEST(SvgPlot, EscapesEveryText)
{
    SvgPlot plot(400, 300);
    plot.SetX({0.0, 1.0, false, "<script>x</script>", {{0.5, "a&b"}}});
    plot.SetY({0.0, 1.0, false, "\"y\"", {}});
    plot.Marker(0.5, 0.5, SvgPlot::Shape::Square, "#000", 3, "<tip>", "l'étiquette");
    plot.Legend({{"#000", "<legend>"}});
    const std::string svg = plot.Svg("id\"", "<title>");
    EXPECT_EQ(svg.find("<script"), std::string::npos);
    EXPECT_EQ(svg.find("<tip>"), std::string::npos);
    EXPECT_EQ(svg.find("<legend>"), std::string::npos);
    EXPECT_EQ(svg.find("id\"\""), std::string::npos);
    EXPECT_NE(svg.find("&lt;script&gt;"), std::string::npos);
    EXPECT_NE(svg.find("a&amp;b"), std::string::npos);
    EXPECT_NE(svg.find("&quot;y&quot;"), std::string::npos);
    EXPECT_NE(svg.find("l&#39;étiquette"), std::string::npos);
}

}  // namespace
