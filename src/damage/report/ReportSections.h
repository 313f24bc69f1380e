#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "damage/report/ReportWriter.h"
#include "stress/CPelnoFatigueHistorique.h"

// The sections that the three damage reports write alike: the title, the objects and the
// history under their banners, the rows of a DSigmaEq series, the head of the cycle table,
// the ending of a report that finds no damage and the closing total. Each writes from values
// already computed; the stream keeps the notation and precision that the last write left.
class ReportSections {
public:
    // An empty line, a box of width '*' around the lines, an empty line.
    static void WriteTitle(ReportWriter& w, int width, std::initializer_list<const char*> lines);

    // A banner of borderWidth '+' around the titles, an empty line, the object's printout,
    // then an empty line and either another (lastOnPage false) or a page break and a line
    // end (lastOnPage true).
    template <class Object>
    static void WriteObject(ReportWriter& w, int borderWidth, std::initializer_list<const char*> titles,
                            const Object& object, bool lastOnPage = false)
    {
        w.Box('+', borderWidth, titles).NewLines();
        w.Stream() << object;
        if (lastOnPage) {
            w.NewLines().FormFeed().NewLines();
        } else {
            w.NewLines(2);
        }
    }

    // The history as given: a banner of 63 '*' around the titles, an empty line, its printout,
    // an empty line, a page break and a line end.
    static void WriteHistory(ReportWriter& w, std::initializer_list<const char*> titles,
                             const CPelnoFatigueHistorique& history);

    // The rows "| instant | value |" of a DSigmaEq series, in fixed notation.
    static void WriteSeries(ReportWriter& w, const std::vector<std::int32_t>& instants,
                            const std::vector<double>& values);

    // The head of the table of the counted cycles: its banner, their number, the column
    // headers.
    static void WriteCycleTableHead(ReportWriter& w, std::size_t count, std::initializer_list<const char*> headers);

    // The end of a report whose damage is below 1e-8: the finding, the total line given, a
    // border of 53 '*'.
    static void WriteZeroDamage(ReportWriter& w, const char* finding, const char* totalLine);

    // The head of the final damage table of a weld seam or a weld throat (both on a fatigue
    // class, with Ce and CtR): its banner, the lines of the clauses (with ceNote after the
    // first when given), the larger thickness, Ce, the largest cycle and the column headers.
    static void WriteWeldDamageHead(ReportWriter& w, const char* ceNote, double thickness, double Ce, double largest);

    // The last lines of a complete report: the total damage and the closing border.
    static void WriteTotal(ReportWriter& w, double total);
};
