/*
 * Prints the fatigue damage report of a welded zone from a WeldDamageResult, section by section.
 * WeldReport::Write calls the helpers below in a fixed order through a ReportWriter built on the
 * output stream, and uses ReportSections for the layouts it shares with other reports. When the
 * result has imperfection set, an intensification section comes between the opening and the
 * critical-plane search. Before each section the result's stage is checked, and the per-cycle
 * tables stop at the first cycle whose step falls short. Stream format flags set by one helper
 * stay in force for the next one, so their order matters.
 */
#include "damage/report/WeldReport.h"

#include <iomanip>
#include <string>

#include "damage/report/ReportSections.h"
#include "damage/report/ReportWriter.h"

namespace {

// "| " then the six components in fields of 10, " | " between them, " |".
void WriteTensorRow(std::ostream& out, const StressTensor& tensor)
{
    out << "| ";
    // Separators are written only between components, so six components give "| ", six fields of
    // 10, five " | " and " |": 2+60+15+2 = 79 characters, the width of the header lines in
    // WriteTensors.
    for (std::size_t k = 0; k < tensor.size(); ++k) {
        if (k > 0) out << " | ";
        out << std::setw(10) << tensor[k];
    }
    out << " |\n";
}

// Writes each tensor under its own six-column header. Both rows come from WriteTensorRow, so they
// share its widths.
void WriteTensors(ReportWriter& w, const StressTensor& Sij, const StressTensor& SijLM)
{
    w.Line("|    Sxx     |    Sxy     |    Sxz     |    Syy     |    Syz     |    Szz     |");
    WriteTensorRow(w.Stream(), Sij);
    w.Line("|    Sxxlm   |    Sxylm   |    Sxzlm   |    Syylm   |    Syzlm   |    Szzlm   |");
    WriteTensorRow(w.Stream(), SijLM);
}

// The title, the objects, the history as given and the symbols.
void WriteOpening(ReportWriter& w, const WeldDamageResult& r)
{
    ReportSections::WriteTitle(
        w, 87,
        {"* Calcul du taux d'endommagement pour une zone soudée selon C11.3.9.3 et C11.3.9.2.3  *",
         "* Le calcul est basé sur la recherche itérative du plan critique pour l'endommagement *"});
    // Each box width equals the character count of its header line. For example, "+ Définition de
    // la zone soudée +" is 32 characters and is boxed with 32.
    ReportSections::WriteObject(w, 56, {"+ Définition du premier composant lié à la zone soudée +"}, r.component1);
    ReportSections::WriteObject(w, 53, {"+ Caractéristiques du matériau du premier composant +"}, r.material1);
    ReportSections::WriteObject(w, 55, {"+ Définition du second composant lié à la zone soudée +"}, r.component2);
    ReportSections::WriteObject(w, 52, {"+ Caractéristiques du matériau du second composant +"}, r.material2, true);
    ReportSections::WriteObject(w, 32, {"+ Définition de la zone soudée +"}, r.weld);
    ReportSections::WriteObject(w, 49, {"+ Classification de la zone soudée selon C11.A5 +"}, r.classification);
    ReportSections::WriteObject(w, 47, {"+ Définition de la courbe de fatigue utilisée +"}, r.fatigueClass, true);
    // The history is echoed as supplied, so a report that stops right after the opening still
    // shows the inputs.
    ReportSections::WriteHistory(w, {"* Historique des contraintes qui sollicitent la zone analysée *"}, r.history);

    w.Box('+', 12, {"+ Symboles +"}).NewLines();
    w.Lines({
        "A         : Coefficient global d'intensification de contraintes selon C11.A6",
        "DSigmaEq  : Variation équivalente des contraintes - cf. C11.3.9.2.3d2",
        "            égale à 2. fois la variation de longueur du vecteur cisaillement",
        "DSigmaR   : Taille du cycle de contraintes extrait de l'historique de DSigmaEq",
        "DSigmaRlm : Variation de la partie linéarisée des contraintes mécaniques durant le cycle",
        "DSigmaRlt : Variation de la partie linéarisée des contraintes thermiques durant le cycle",
        "Ce        : Coefficient de correction d'épaisseur selon PELNO Division 2 : 2015 C11.3.12.4",
        "CtR       : Coefficient de correction de température selon PELNO Division 2 : 2015 C11.3.12.4",
        "            Noté Ct dans le PELNO mais s'applique à la température moyenne de cycle t*",
        "            Le C11.3.12.4 renvoie vers le C11.1.3.3 qui donne les formules utilisées",
        "Cr        : Coefficient global de correction selon PELNO Division 2 : 2015 C11.3.12.4",
        "Ke        : Coefficient de correction de plasticité pour les contraintes d'origine mécanique",
        "            Selon PELNO Division 2 : 2015 C11.3.11.1",
        "Kv        : Coefficient de correction de plasticité pour les contraintes d'origine thermique",
        "            Selon PELNO Division 2 : 2015 C11.3.11.1",
        "            Prends en compte la variation du coefficient de Poisson entre élasticité et plasticité",
        "N         : Nombre de cycles admissibles donné par la courbe de fatigue - cf. C11.3.13",
        "N0        : Instant d'origine déterminant pour le paramètre d'endommagement - cf. C11.3.9.2.3",
        "            N0 est noté t0 dans le PELNO",
        "Phi       : Angle Phi du plan d'analyse - cf. Figure C11.3.9.2.3a",
        "Rpt       : Limite d'élasticité du matériau à la température du cycle",
        "Sx'x'     : Contrainte normale sur le plan d'analyse défini par Theta et Phi - cf. C11.3.9.2.3b1",
        "Sx'y'     : Composante de la contrainte de cisaillement sur le plan défini par Theta et Phi",
        "Sx'z'     : Composante de la contrainte de cisaillement sur le plan défini par Theta et Phi",
        "            Pour Sx'y' et Sx'z' voir C11.3.9.2.3b2 et b3",
        "Theta     : Angle Theta du plan d'analyse - cf. Figure C11.3.9.2.3a",
        "Temp      : Température ou température moyenne t* du cycle selon C11.3.5.22",
    });
    // Unlike the unwelded report, no blank lines follow the form feed here. Both the
    // intensification section and WriteSearchOpening begin with their own NewLines.
    w.FormFeed();
}

void WriteSearchOpening(ReportWriter& w)
{
    w.NewLines();
    w.Box('+', 48, {"+ Recherche du plan critique selon C11.3.9.2.3 +"}).NewLines();
    w.Lines({
        "Pour cette recherche un coefficient global de correction Cr très faible de 0,2 est utilisé,",
        "ainsi presque tous les cycles sont pris en compte (de très petits cycle sont comptés)",
        "Des cycles qui seront négligés dans le calcul final de l'endommagement sont donc pris en compte",
        "Le taux d'endommagement qui apparaît dans le tableau suivant n'est donc pas significatif",
        "Le tableau retranscrit la suite des itérations effectuées par le logiciel",
        "Un taux d'endommagement est écrit dès lors qu'il devient le plus élevé déjà rencontré !",
    });
    w.NewLines();
    // This header has four 12-character cells, and WriteSearchRow writes four setw(10) fields to
    // match. It lacks the normal-sum column of the unwelded report.
    w.Line("|    Theta   |    Phi     |    N0      |  Dommage   |");
}

void WritePlasticityOpening(ReportWriter& w)
{
    w.NewLines();
    // Writes the welded-zone plasticity rules, where DSigmaR itself is amplified, then a two-line
    // header. The first line pairs with WriteBeforeCorrection and the second with
    // WriteAfterCorrection.
    w.Box('+', 29, {"+ Corrections de plasticité +"}).NewLines();
    w.Lines({
        "Si (DSigmaR>2.*Rpt)",
        "     --> Les variations de contraintes géométriques DSigmaRlm, DSigmaRlt, DSigmaR doivent être amplifiées",
        "Quand il n'existe que des contraintes d'origine mécanique",
        "     Ke est le coefficient de correction de plasticité pour les contraintes d'origine mécanique",
        "     Ke est calculé à partir de DSigmaRlm selon PELNO Division 2 : 2015 C11.3.11.1.2",
        "     DSigmaRlm est multiplié par Ke",
        "     DSigmaR est multiplié par Ke",
        "Quand il n'existe que des contraintes thermiques venant de la répartition des températures dans l'épaisseur",
        "     Kv est le coefficient de correction de plasticité pour les contraintes d'origine thermique",
        "     Kv est calculé à partir de DSigmaRlt selon PELNO Division 2 : 2015 C11.3.11.1.2",
        "     Pour une justification détaillée de la formulation retenue voir RCC-M Criteria - Annexe 8 - A8-3.5",
        "     DSigmaRlt est multiplié par Kv",
        "     DSigmaR est multiplié par Kv",
        "Quand il existe des contraintes d'origine mécanique et des contraintes thermiques venant",
        "de la répartition des températures dans l'épaisseur",
        "     Le logiciel calcule Ke comme précédemment (--> Ke calculé à partir de DSigmaRlm)",
        "     Le logiciel calcule Kv comme précédemment (--> Kv calculé à partir de DSigmaRlt)",
        "     Le logiciel amplifie DSigmaR en utilisant une combinaison des coefficients Ke et Kv",
        "     La formulation utilisée est décrite en C11.3.11.1.2 : DSigmaR-->ke*A+kv*B",
        "     DSigmaRlm est multiplié par Ke",
        "     DSigmaRlt est multiplié par Kv",
    });
    w.NewLines();
    w.Lines({
        "Pour chaque cycle de contraintes extrait de l'historique de DSigmaEq le tableau suivant donne :",
        "     - La taille du cycle avant (ligne 1) et après (ligne 2) la correction de plasticité",
        "     - Les principaux paramètres utilisés pour effectuer la correction (lignes 1 et 2)",
    });
    w.NewLines();
    w.Line("| Temps1 | Temps2 | Temps3 | DSigmaR  | DSigmaRlm| DSigmaRlt|   Temp.  |   Rpt    |");
    w.Line("| Début  | Pic    | Fin    | DSigmaR  | DSigmaRlm| DSigmaRlt|     Ke   |   Kv     |");
    // Fixed-point is set once here for every before and after row that follows.
    w.Stream() << std::fixed;
}

// The intensification of one record: its pressure, A in both directions, its stresses as
// given and, when the record accepted them, as intensified.
void WriteIntensification(ReportWriter& w, const WeldDamageResult& r, const WeldIntensification& step)
{
    std::ostream& out = w.Stream();
    w.NewLines();
    w.Text("Nom du relevé de contraintes                 : ");
    out << step.name << '\n';
    w.Text("Pression associée au relevé                  : ");
    out << step.pressure << '\n';
    w.Text("Pression extérieure maximale de l'enveloppe  : ");
    // The external pressure belongs to the result, not to the record, so every record prints the
    // same value.
    out << r.externalPressure << '\n';
    w.Text("Coefficient A d'intensification selon C11.A6 : ");
    // A is printed twice, once for the direction perpendicular to the weld bead and once for the
    // parallel direction. Each value is followed by a line naming its direction.
    out << step.Aperpendicular << '\n';
    w.Line("(direction perpendiculaire au cordon)");
    w.Text("Coefficient A d'intensification selon C11.A6 : ");
    out << step.Aparallel << '\n';
    w.Line("(direction parallèle au cordon)");
    w.Line("Valeurs initiales des contraintes relevées :");
    WriteTensors(w, step.Sij, step.SijLM);
    // A record that was not accepted shows only its initial stresses, without an intensified pair.
    if (!step.accepted) return;
    w.Line("Valeurs des contraintes après intensification selon C11.A6 :");
    WriteTensors(w, step.intensifiedSij, step.intensifiedSijLM);
}

// A row of the search table: the angles in degrees, the origin and the damage.
void WriteSearchRow(std::ostream& out, const CriticalPlaneSearch::Plane& plane)
{
    // Angles are converted from radians with kDegreesPerRadian, and the damage is printed in
    // scientific notation with 3 digits.
    out << "| " << std::setw(10) << plane.theta * CriticalPlaneSearch::kDegreesPerRadian << " | " << std::setw(10)
        << plane.phi * CriticalPlaneSearch::kDegreesPerRadian << " | " << std::setw(10) << plane.origin << " | "
        << std::setw(10) << std::setprecision(3) << std::scientific << plane.damage;
    // The stream goes back to fixed after each row. The precision of 3 stays set for what follows.
    out << " |\n" << std::fixed;
}

// Writes the chosen plane's angles and origin, then one row per instant with the normal stress,
// the two shear components and the temperature.
void WritePlaneStresses(ReportWriter& w, const WeldDamageResult& r)
{
    std::ostream& out = w.Stream();
    const CriticalPlaneSearch::Plane& best = r.plane;
    w.NewLines();
    w.Box('+', 66,
          {"+ Contraintes normale et de cisaillement sur le plan déterminant +",
           "+ Température associée à ces contraintes                         +"});
    w.NewLines();
    w.Text("Angle Theta du plan critique              : ");
    out << best.theta * CriticalPlaneSearch::kDegreesPerRadian << '\n';
    w.Text("Angle Phi du plan critique                : ");
    out << best.phi * CriticalPlaneSearch::kDegreesPerRadian << '\n';
    w.Text("Instant d'origine déterminant sur ce plan : ");
    out << best.origin << '\n';
    w.NewLines();
    w.Line("|    Temps   |    Sx'x'   |    Sx'y'   |    Sx'z'   |   Temp.    |");
    out << std::fixed;
    // The index runs over instants and also reads normal, shearY, shearZ and temperatures, so each
    // of these must be at least as long as instants.
    for (std::size_t i = 0; i < r.instants.size(); ++i) {
        out << "| " << std::setw(10) << r.instants[i] << " | " << std::setw(10) << r.normal[i] << " | " << std::setw(10)
            << r.shearY[i] << " | " << std::setw(10) << r.shearZ[i] << " | " << std::setw(10) << r.temperatures[i]
            << " |\n";
    }
}

void WriteSeriesHead(ReportWriter& w)
{
    w.NewLines();
    w.Box('+', 62, {"+ Variation équivalente des contraintes sur le plan critique +"});
    w.NewLines();
    w.Line("|    Temps   |  DSigmaEq  |");
}

void WriteQuantities(std::ostream& out, const WeldCycle& row)
{
    const LoadingCycle& cycle = row.cycle;
    const CycleQuantities& q = row.counted;
    // Fields of 10 fill the 12-character DSigmaR, DSigmaRlm, DSigmaRlt and Temp. cells of the
    // table head, with one space on each side.
    out << "| " << std::setw(6) << cycle.Start << " | " << std::setw(6) << cycle.Peak << " | " << std::setw(6)
        << cycle.End << " | " << std::setw(10) << q.DSigmaR << " | " << std::setw(10) << q.DSigmaRlm << " | "
        << std::setw(10) << q.DSigmaRlt << " | " << std::setw(10) << q.Temp << " |\n";
}

// The separator row and line 1 of a cycle: its values before the correction, with Rpt.
void WriteBeforeCorrection(ReportWriter& w, const WeldCycle& row)
{
    std::ostream& out = w.Stream();
    const CycleQuantities& a = row.counted;
    // One blank row separates each cycle's pair, where the unwelded report uses two.
    w.Line("|        |        |        |          |          |          |          |          |");
    out << "| " << std::setw(6) << row.cycle.Start << " | " << std::setw(6) << row.cycle.Peak << " | " << std::setw(6)
        << row.cycle.End << " | " << std::setw(8) << a.DSigmaR << " | " << std::setw(8) << a.DSigmaRlm << " | "
        << std::setw(8) << a.DSigmaRlt << " | " << std::setw(8) << a.Temp << " | " << std::setw(8) << row.Rpt << " |\n";
}

// Line 2 of a cycle: its values after the correction, with Ke and Kv.
void WriteAfterCorrection(std::ostream& out, const WeldCycle& row)
{
    const CycleQuantities& b = row.corrected;
    out << "|        |        |        | " << std::setw(8) << b.DSigmaR << " | " << std::setw(8) << b.DSigmaRlm << " | "
        << std::setw(8) << b.DSigmaRlt << " | " << std::setw(8) << row.plasticity.Ke << " | " << std::setw(8)
        << row.plasticity.Kv << " |\n";
}

// Writes a single row per cycle: the instants, corrected DSigmaR, temperature, CtR and Cr, then N
// through the writer's CycleCount, then the damage.
void WriteDamage(ReportWriter& w, const WeldCycle& row)
{
    std::ostream& out = w.Stream();
    const CycleQuantities& q = row.corrected;
    out << "| " << std::setw(6) << row.cycle.Start << " | " << std::setw(6) << row.cycle.Peak << " | " << std::setw(6)
        << row.cycle.End << " | " << std::setw(9) << q.DSigmaR << " | " << std::setw(8) << q.Temp << " | "
        << std::setw(7) << row.CtR << " | " << std::setw(7) << row.Cr << " | ";
    w.CycleCount(row.N);
    // The damage is written in scientific notation with 3 digits.
    out << " | " << std::setw(10) << std::setprecision(3) << std::scientific << row.damage << " |\n";
    // Fixed-point is restored for the next cycle's row.
    out << std::fixed;
}

}  // namespace

void WeldReport::Write(const WeldDamageResult& r, std::ostream& out)
{
    using Stage = WeldDamageResult::Stage;
    using Step = WeldCycle::Step;
    // Helpers that take a std::ostream receive out directly, while those needing boxes or
    // CycleCount go through w.
    ReportWriter w(out);
    // A result that never reached Opened produces no output.
    if (r.stage < Stage::Opened) return;
    WriteOpening(w, r);
    if (r.imperfection) {
        w.NewLines();
        w.Box('+', 82, {"+ Intensification des contraintes pour prise en compte de imperfections de forme +"});
        w.NewLines();
        // Every record stored so far is written, including when intensification stopped partway
        // through.
        for (const WeldIntensification& step : r.intensification) {
            WriteIntensification(w, r, step);
        }
        // An unfinished intensification ends the report here, before the form feed. That page
        // break is written only once every record is done.
        if (r.stage < Stage::Intensified) return;
        w.FormFeed();
    }
    // This check repeats the one inside the branch so that results without imperfection are held
    // to the same stage.
    if (r.stage < Stage::Intensified) return;
    WriteSearchOpening(w);
    // Search rows are written before the Searched check, so an interrupted search still lists the
    // planes it recorded.
    for (const CriticalPlaneSearch::Plane& plane : r.searchRows) WriteSearchRow(out, plane);
    if (r.stage < Stage::Searched) return;
    // Zero damage on the critical plane ends the report after the zero-damage section.
    if (r.end == WeldDamageResult::End::ZeroDamage) {
        ReportSections::WriteZeroDamage(w, "Le taux d'endommagement sur le plan critique est nul !",
                                        "Taux d'endommagement total pour l'historique étudié : 0");
        return;
    }
    if (r.stage < Stage::OnPlane) return;
    WritePlaneStresses(w, r);
    if (r.stage < Stage::Series) return;
    WriteSeriesHead(w);
    ReportSections::WriteSeries(w, r.seriesInstants, r.seriesValues);
    if (r.stage < Stage::Counted) return;
    ReportSections::WriteCycleTableHead(
        w, r.cycleCount,
        {"| Temps1 | Temps2 | Temps3 |   DSigmaR  |  DSigmaRlm |  DSigmaRlt |   Temp.    |",
         "| Début  | Pic    | Fin    |            |            |            |            |"});
    // One row per cycle with the quantities counted before the plasticity correction.
    for (const WeldCycle& row : r.cycles) WriteQuantities(out, row);
    if (r.stage < Stage::Quantified) return;
    WritePlasticityOpening(w);
    for (const WeldCycle& row : r.cycles) {
        if (row.step < Step::YieldKnown) break;
        WriteBeforeCorrection(w, row);
        if (row.step < Step::Corrected) break;
        WriteAfterCorrection(out, row);
    }
    if (r.stage < Stage::Corrected) return;
    // The damage head receives the thickness, Ce and Dfinal from the result, followed by one
    // WriteDamage row per cycle that reached Damaged.
    ReportSections::WriteWeldDamageHead(w, nullptr, r.thickness, r.Ce, r.Dfinal);
    for (const WeldCycle& row : r.cycles) {
        if (row.step < Step::Damaged) break;
        WriteDamage(w, row);
    }
    if (r.stage < Stage::Complete) return;
    // The total is written only when the result is Complete.
    ReportSections::WriteTotal(w, r.total);
}
