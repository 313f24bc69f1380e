/*
 * Prints a WeldThroatDamageResult as the throat report, one section after another, and stops at
 * the first section whose stage the result has not reached. A check stopped by an error therefore
 * still shows everything computed before it. Write is the entry point; the helpers in the
 * anonymous namespace each print one section or one table row from the result's fields and compute
 * nothing. The ends ZeroDamage and PlasticityRequired each replace the rest of the report with
 * their finding. Numbers follow the notation and precision left on the stream, and the rows
 * written in scientific put the stream back to fixed.
 */
#include "damage/report/ThroatReport.h"

#include <iomanip>

#include "damage/report/ReportSections.h"
#include "damage/report/ReportWriter.h"

namespace {

// The title, the objects, the history as given and the symbols.
void WriteOpening(ReportWriter& w, const WeldThroatDamageResult& r)
{
    const WeldThroatObjects& objects = r.objects;
    ReportSections::WriteTitle(
        w, 93,
        {"* Vérification de la gorge d'un cordon de soudure à pénétration partielle                   *",
         "* Inutile si hauteur de gorge >= 0,8e et soudure directement sollicitée (cf. C11.3.7.4)     *",
         "* Inutile si hauteur de gorge >= 0,7e et soudure non directement sollicitée (cf. C11.3.7.4) *"});

    ReportSections::WriteObject(w, 56, {"+ Définition du premier composant lié à la zone soudée +"},
                                objects.component1);
    ReportSections::WriteObject(w, 53, {"+ Caractéristiques du matériau du premier composant +"}, objects.material1);
    ReportSections::WriteObject(w, 55, {"+ Définition du second composant lié à la zone soudée +"}, objects.component2);
    // Passing true ends the page after the second material, as is done after the fatigue class
    // below, so the seam and its throat begin a new page.
    ReportSections::WriteObject(w, 52, {"+ Caractéristiques du matériau du second composant +"}, objects.material2,
                                true);
    ReportSections::WriteObject(w, 51, {"+ Description du cordon dont la gorge est étudiée +"}, objects.weld);
    ReportSections::WriteObject(w, 35, {"+ Description de la gorge étudiée +"}, objects.classification);
    ReportSections::WriteObject(
        w, 47, {"+ Définition de la courbe de fatigue utilisée +", "+ (en principe classe 32 selon C11.3.12.2)    +"},
        objects.fatigueClass, true);
    // The history is printed as given, before the stresses on the throat plane that were taken
    // from it.
    ReportSections::WriteHistory(w, {"* Historique des contraintes qui sollicitent la zone analysée *"}, r.history);

    w.Box('+', 12, {"+ Symboles +"}).NewLines();
    w.Lines({
        "DSigmaEq  : Variation équivalente des contraintes - cf. C11.3.9.4",
        "            égale à la variation de longueur du vecteur contrainte agissant sur le plan de la gorge",
        "DSigmaR   : Taille du cycle de contraintes extrait de l'historique de DSigmaEq",
        "DSigmaRlm : Variation de la partie linéarisée des contraintes mécaniques durant le cycle",
        "DSigmaRlt : Variation de la partie linéarisée des contraintes thermiques durant le cycle",
        "Ce        : Coefficient de correction d'épaisseur selon PELNO Division 2 : 2015 C11.3.12.4",
        "CtR       : Coefficient de correction de température selon PELNO Division 2 : 2015 C11.3.12.4",
        "            Noté Ct dans le PELNO mais s'applique à la température moyenne de cycle t*",
        "            Le C11.3.12.4 renvoie vers le C11.1.3.3 qui donne les formules utilisées",
        "Cr        : Coefficient global de correction selon PELNO Division 2 : 2015 C11.3.12.4",
        "N         : Nombre de cycles admissibles donné par la courbe de fatigue - cf. C11.3.13",
        "N0        : Instant d'origine déterminant pour le paramètre d'endommagement - cf. C11.3.9.5.2",
        "            N0 est noté t0 dans le PELNO",
        "Rpt       : Limite d'élasticité du matériau à la température du cycle",
        "Sxx       : Contrainte normale sur le plan de la gorge - cf. C11.3.7.4",
        "            Noté Sigma_Perpendiculaire dans le PELNO",
        "Sxy       : Composante de la contrainte de cisaillement sur le plan de la gorge - cf. C11.3.7.4",
        "            Noté Tau_Perpendiculaire dans le PELNO",
        "Sxz       : Composante de la contrainte de cisaillement sur le plan de la gorge - cf. C11.3.7.4",
        "            Noté Tau_Parallèle dans le PELNO",
        "Temp      : Température ou température moyenne t* du cycle selon C11.3.5.22",
    });
    // The form feed ends the opening pages, so the stresses on the throat plane start on the next
    // page.
    w.FormFeed().NewLines();
}

void WriteThroatStresses(ReportWriter& w, const WeldThroatDamageResult& r)
{
    std::ostream& out = w.Stream();
    w.Box('+', 67,
          {"+ Contraintes normales et de cisaillement sur le plan de la gorge +",
           "+ Température associée à ces contraintes                          +"});
    w.NewLines();
    w.Line("|   Temps    |     Sxx    |     Sxy    |     Sxz    |   Temp.    |");
    // The stress columns use fixed notation; the digits after the point follow whatever precision
    // the stream already holds.
    out << std::fixed;
    // One row is printed per record; number is the record's instant, not its position in rows.
    for (const ThroatRow& row : r.rows) {
        out << "| " << std::setw(10) << row.number << " | " << std::setw(10) << row.Sxx << " | " << std::setw(10)
            << row.Sxy << " | " << std::setw(10) << row.Sxz << " | " << std::setw(10) << row.temperature << " |\n";
    }
    w.NewLines();
}

void WriteSearchHead(ReportWriter& w)
{
    w.Box('+', 87, {"+ Recherche de l'instant d'origine déterminant pour l'endommagement selon C11.3.9.5.2 +"});
    w.NewLines();
    w.Lines({
        "Pour cette recherche un coefficient global de correction Cr très faible de 0,2 est utilisé,",
        "ainsi presque tous les cycles sont pris en compte (de très petits cycle sont comptés)",
        "Des cycles qui seront négligés dans le calcul final de l'endommagement sont pris en compte",
        "Le taux d'endommagement qui apparaît dans le tableau suivant n'est donc pas significatif",
        "Le tableau retranscrit la suite des itérations effectuées par le logiciel",
        "Un taux d'endommagement est écrit dès lors qu'il devient le plus élevé déjà rencontré !",
    });
    w.NewLines();
    // Only the header of the origin table is written here; Write prints its rows from originRows.
    w.Line("|    N0      |  Dommage   |");
}

void WriteOriginRow(std::ostream& out, const WeldThroatDamageResult::OriginRow& row)
{
    // Damages are small, so they go in scientific with 3 digits: 0.0004567 prints as 4.567e-04,
    // padded to 10 characters.
    out << "| " << std::setw(10) << row.origin << " | " << std::setw(10) << std::setprecision(3) << std::scientific
        << row.damage << " |\n";
    // The stream goes back to fixed for what follows, and the precision of 3 stays.
    out << std::fixed;
}

void WriteSeriesHead(ReportWriter& w, std::int32_t origin)
{
    w.NewLines();
    w.Box('+', 65, {"+ Variation équivalente des contraintes sur le plan de la gorge +"});
    w.NewLines();
    w.Text("Instant d'origine déterminant pour l'endommagement : ");
    // origin is N0 as the result stores it, which is the row index of the chosen origin and not a
    // record number.
    w.Stream() << origin << '\n';
    w.NewLines();
    w.Line("|   Temps    |  DSigmaEq  |");
}

void WriteQuantities(std::ostream& out, const ThroatCycle& cycle)
{
    // The stresses and the temperature use the fixed notation and the precision left by the cycle
    // table head.
    out << "| " << std::setw(6) << cycle.Start << " | " << std::setw(6) << cycle.Peak << " | " << std::setw(6)
        << cycle.End << " | " << std::setw(10) << cycle.DSigmaR << " | " << std::setw(10) << cycle.DSigmaRlm << " | "
        << std::setw(10) << cycle.DSigmaRlt << " | " << std::setw(10) << cycle.Temp << " |\n";
}

// The cycle beyond 2·Rpt and the finding that the throat does not meet the code.
void WritePlasticityRequired(ReportWriter& w, const ThroatCycle& cycle)
{
    std::ostream& out = w.Stream();
    w.Text("Début du cycle  : ");
    out << std::setw(6) << cycle.Start << '\n';
    w.Text("Sommet du cycle : ");
    out << std::setw(6) << cycle.Peak << '\n';
    w.Text("Fin du cycle    : ");
    out << std::setw(6) << cycle.End << '\n';
    w.Text("DSigmaR         : ");
    out << std::setw(8) << cycle.DSigmaR << '\n';
    w.Text("DSigmaRlm       : ");
    out << std::setw(8) << cycle.DSigmaRlm << '\n';
    w.Text("DSigmaRlt       : ");
    out << std::setw(8) << cycle.DSigmaRlt << '\n';
    w.Text("Température     : ");
    out << std::setw(8) << cycle.Temp << '\n';
    w.Text("Rpt             : ");
    out << std::setw(8) << cycle.Rpt << '\n';
    w.NewLines();
    w.Lines({
        "(DSigmaR>2.*Rpt) : Une correction de plasticité est nécessaire !",
        "     --> La gorge ne respecte pas les critères d'admissibilité du Code !",
        "     --> La vérification de la résistance à la fatigue n'est pas possible !",
        "     --> La conception doit être revue !",
    });
    w.NewLines();
}

void WriteDamage(ReportWriter& w, const ThroatCycle& cycle)
{
    std::ostream& out = w.Stream();
    // Precision 3 is set first, so DSigmaR, Temp, CtR and Cr each get three decimals in fixed
    // notation.
    out << std::setprecision(3) << "| " << std::setw(6) << cycle.Start << " | " << std::setw(6) << cycle.Peak << " | "
        << std::setw(6) << cycle.End << " | " << std::setw(9) << cycle.DSigmaR << " | " << std::setw(8) << cycle.Temp
        << " | " << std::setw(7) << cycle.CtR << " | " << std::setw(7) << cycle.Cr << " | ";
    // N goes through CycleCount, so a stream locale with digit grouping cannot widen the column.
    w.CycleCount(cycle.N);
    out << " | " << std::setw(10) << std::setprecision(3) << std::scientific << cycle.damage << " |\n";
    // The stream goes back to fixed, still with precision 3, for the next row.
    out << std::fixed;
}

}  // namespace

void ThroatReport::Write(const WeldThroatDamageResult& r, std::ostream& out)
{
    using Stage = WeldThroatDamageResult::Stage;
    using End = WeldThroatDamageResult::End;
    ReportWriter w(out);
    // Stage values compare in their declaration order, so each test below means that a section was
    // not reached; at None the report stays empty.
    if (r.stage < Stage::Opened) return;
    WriteOpening(w, r);
    WriteThroatStresses(w, r);
    WriteSearchHead(w);
    // The origin rows are printed before the Searched test, so a search stopped by an error still
    // lists each origin that had become the best until then.
    for (const WeldThroatDamageResult::OriginRow& row : r.originRows) WriteOriginRow(out, row);
    if (r.stage < Stage::Searched) return;
    // ZeroDamage ends the report right after the search, with neither a series nor any cycles.
    if (r.end == End::ZeroDamage) {
        ReportSections::WriteZeroDamage(w, "Le taux d'endommagement sur la gorge est nul !",
                                        "Taux d'endommagement total pour l'historique étudié : 0.");
        return;
    }
    if (r.stage < Stage::Series) return;
    WriteSeriesHead(w, r.origin);
    ReportSections::WriteSeries(w, r.seriesInstants, r.seriesValues);
    if (r.stage < Stage::Counted) return;
    ReportSections::WriteCycleTableHead(
        w, r.cycleCount,
        {"| Temps1 | Temps2 | Temps3 |   DSigmaR  |  DSigmaRlm |  DSigmaRlt |   Temp.    |",
         "| Début  | Pic    | Fin    |            |            |            |            |"});
    // The cycles are printed before the Quantified test, so after an error the table shows each
    // cycle as far as its quantities went.
    for (const ThroatCycle& cycle : r.cycles) WriteQuantities(out, cycle);
    if (r.stage < Stage::Quantified) return;
    w.NewLines();
    w.Box('+', 91, {"+ Correction de plasticité : selon C11.3.11.1.1 aucune correction ne doit être nécessaire +"});
    w.NewLines();
    // Fixed notation with 3 decimals is set before the Checked test, so the failing cycle's values
    // and the numbers in the damage head use it.
    out << std::fixed << std::setprecision(3);
    if (r.stage < Stage::Checked) return;
    if (r.end == End::PlasticityRequired) {
        // failingCycle indexes cycles, so it must be below cycles.size() whenever end is
        // PlasticityRequired; the throat's finding replaces the damage table.
        WritePlasticityRequired(w, r.cycles[r.failingCycle]);
        return;
    }
    // The series' largest DSigmaEq stands as the largest cycle, and this head is written even when
    // the damages were not reached.
    ReportSections::WriteWeldDamageHead(w, "Ce doit être pris égal à 1. selon C11.3.12.4", r.thickness, r.Ce,
                                        r.DSigmaEqMax);
    if (r.stage < Stage::Complete) return;
    // Each cycle's damage row is written, then the total, which closes the report with a page
    // break.
    for (const ThroatCycle& cycle : r.cycles) WriteDamage(w, cycle);
    ReportSections::WriteTotal(w, r.total);
}
