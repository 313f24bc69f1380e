/*
 * Prints the fatigue damage report of an unwelded zone from a UWZoneDamageResult, section by
 * section. UWZoneReport::Write calls the helpers below in a fixed order, each writing one section
 * through a ReportWriter built on the output stream, and uses ReportSections for the layouts it
 * shares with other reports. Before each section it compares the result's stage with the stage
 * that section needs and returns as soon as the result falls short. Inside the per-cycle tables it
 * stops at the first cycle whose step falls short. The helpers set stream format flags (fixed,
 * scientific, precision) that stay set for whatever is written next, so their order matters.
 */
#include "damage/report/UWZoneReport.h"

#include <iomanip>

#include "damage/report/ReportSections.h"
#include "damage/report/ReportWriter.h"

namespace {

// The title, the objects, the history as given, the symbols and the head of the search table.
void WriteOpening(ReportWriter& w, const UWZoneDamageResult& r)
{
    ReportSections::WriteTitle(
        w, 87,
        {"* Calcul du taux d'endommagement pour une zone non soudée selon C11.3.9.2.3           *",
         "* Le calcul est basé sur la recherche itérative du plan critique pour l'endommagement *"});
    // Each box width passed here and below equals the character count of its header line, accented
    // letters counting once. For example, "+ Symboles +" is 12 characters and is boxed with 12,
    // and "+ Corrections de plasticité +" is 29.
    ReportSections::WriteObject(w, 71, {"+ Définition du composant auquel appartient la zone critique analysée +"},
                                r.component);
    ReportSections::WriteObject(w, 45, {"+ Caractéristiques du matériau du composant +"}, r.material);
    ReportSections::WriteObject(w, 49, {"+ Caractéristiques de la zone critique analysée +"}, r.zone);
    ReportSections::WriteObject(w, 47, {"+ Définition de la courbe de fatigue utilisée +"}, r.curve, true);
    // The history is echoed as supplied, before any result of the computation, so a report that
    // stops right after the opening still shows every input the computation started from.
    ReportSections::WriteHistory(w,
                                 {"* Historique des contraintes qui sollicitent la zone analysée *",
                                  "* (Rappel des valeurs fournies - Kt de la zone non appliqué)  *"},
                                 r.history);

    // Box returns the writer, which lets NewLines be chained onto it in one statement.
    w.Box('+', 12, {"+ Symboles +"}).NewLines();
    w.Lines({
        "DSigmaEq  : Variation équivalente des contraintes - cf. C11.3.9.2.3d2",
        "            égale à 2. fois la variation de longueur du vecteur cisaillement",
        "DSigmaF   : Etendue de contrainte totale corrigée effective calculée à partir de DSigmaR",
        "            DSigmaR --> DSigmaF : selon PELNO Division 2 : 2015 §C11.3.11.2",
        "            DSigmaF est noté DSigma*T,eff dans le PELNO",
        "            (DSigmaF/Cr) est utilisée pour trouver le nombre N de cycles admissibles",
        "DSigmaR   : Taille du cycle de contraintes extrait de l'historique de DSigmaEq",
        "DSigmaRl  : Variation totale de la contrainte linéarisée durant le cycle",
        "DSigmaRlm : Variation de la partie linéarisée des contraintes mécaniques durant le cycle",
        "DSigmaRlt : Variation de la partie linéarisée des contraintes thermiques durant le cycle",
        "Ce        : Coefficient de correction d'épaisseur selon PELNO Division 2 : 2015 C11.3.12.3",
        "Cm        : Coefficient de correction de contraine moyenne selon PELNO Division 2 : 2015 C11.3.12.3",
        "Cs        : Coefficient de correction d'état de surface selon PELNO Division 2 : 2015 C11.3.12.3",
        "CtR       : Coefficient de correction de température selon PELNO Division 2 : 2015 C11.3.12.3",
        "            Noté Ct dans le PELNO mais s'applique à la température moyenne de cycle t*",
        "Cr        : Coefficient global de correction selon PELNO Division 2 : 2015 C11.3.12.3",
        "Ke        : Coefficient de correction de plasticité pour les contraintes d'origine mécanique",
        "            Selon PELNO Division 2 : 2015 C11.3.11.1",
        "Kf        : Coefficient global de concentration de contrainte effective",
        "            Kt ---> Kf selon PELNO Division 2 : 2015 C11.3.11.2",
        "Kt        : Coefficient global de concentration de contrainte théorique",
        "Kv        : Coefficient de correction de plasticité pour les contraintes d'origine thermique",
        "            Selon PELNO Division 2 : 2015 C11.3.11.1",
        "            Prends en compte la variation du coefficient de Poisson entre élasticité et plasticité",
        "N         : Nombre de cycles admissibles donné par la courbe de fatigue - cf. C11.3.13",
        "N0        : Instant d'origine déterminant pour le paramètre d'endommagement - cf. C11.3.9.2.3",
        "            N0 est noté t0 dans le PELNO",
        "Phi       : Angle Phi du plan d'analyse - cf. Figure C11.3.9.2.3a",
        "Rpt       : Limite d'élasticité du matériau à la température du cycle",
        "SigmaEq   : Contrainte équivalente",
        "SigmaEqM  : Contrainte équivalente maximale durant le cycle",
        "Sigmo     : Contrainte moyenne durant le cycle - cf. C11.3.9.2.3j2",
        "Sx'x'     : Contrainte normale sur le plan d'analyse défini par Theta et Phi - cf. C11.3.9.2.3b1",
        "Sx'x' Som : Cumul des contrainte normales positives pour le plan d'analyse et l'instant d'origine",
        "            Utilisé pour choisir le plan le plus critique parmi les plans qui voient le même endommagement",
        "            Voir C11.3.9.2.3i) - ce paragraphe n'est pas exactement respecté !",
        "            Le Kt de la zone analysée n'est pas pris en compte (--> pas d'influence sur le résultat)",
        "Sx'y'     : Composante de la contrainte de cisaillement sur le plan défini par Theta et Phi",
        "Sx'z'     : Composante de la contrainte de cisaillement sur le plan défini par Theta et Phi",
        "            Pour Sx'y' et Sx'z' voir C11.3.9.2.3b2 et b3",
        "Theta     : Angle Theta du plan d'analyse - cf. Figure C11.3.9.2.3a)",
        "Temp      : Température ou température moyenne t* du cycle selon C11.3.5.22",
    });
    // The form feed separates the symbol list from the search section written next.
    w.FormFeed().NewLines();

    w.Box('+', 48, {"+ Recherche du plan critique selon C11.3.9.2.3 +"}).NewLines();
    w.Lines({
        "L'objectif est de trouver un plan qui est vraisemblablement l'un des (le) plus critiques!",
        "Pendant la recherche un coefficient global de correction Cr très faible de 0,2 est utilisé,",
        "ainsi presque tous les cycles sont pris en compte (de très petits cycle sont comptés)",
        "Des cycles qui seront négligés dans le calcul final de l'endommagement sont donc pris en compte",
        "Le taux d'endommagement qui apparaît dans le tableau suivant n'est pas significatif",
        "Le tableau retranscrit la suite des itérations effectuées par le logiciel",
        "Un taux d'endommagement est écrit dès lors qu'il devient le plus élevé déjà rencontré !",
    });
    w.NewLines();
    // Each header cell is 12 characters between pipes. WriteSearchRow matches this with "| " or "
    // | " around a setw(10) field: 1 space, 10 characters and 1 space make 12. A new column needs
    // the same change in both places.
    w.Line("|    Theta   |    Phi     |    N0      |  Dommage   |  Sx'x' Som |");
}

// A row of the search table: the angles in degrees, the origin, the damage and the sum of the
// positive normal stresses times the factor.
void WriteSearchRow(std::ostream& out, const CriticalPlaneSearch::Plane& plane, double factor)
{
    // Theta and phi are held in radians and multiplied by kDegreesPerRadian for the report. The
    // damage switches the stream to scientific notation with 3 digits. setw applies only to the
    // next value, so it is repeated before every field.
    out << "| " << std::setw(10) << plane.theta * CriticalPlaneSearch::kDegreesPerRadian << " | " << std::setw(10)
        << plane.phi * CriticalPlaneSearch::kDegreesPerRadian << " | " << std::setw(10) << plane.origin << " | "
        << std::setw(10) << std::setprecision(3) << std::scientific << plane.damage;
    // std::fixed replaces scientific for the normal-sum column. The precision of 3 set for the
    // damage stays, so the sum prints with three decimals. For example, a normalSum of 120 with a
    // factor of 1.5 prints as 180.000. These flags remain on the stream after the row.
    out << " | " << std::setw(10) << std::fixed << factor * plane.normalSum << " |\n";
}

// Writes the angles and origin of the chosen plane, then one row per instant with the normal
// stress, both shear components, the equivalent stress and the temperature on that plane.
void WritePlaneStresses(ReportWriter& w, const UWZoneDamageResult& r)
{
    std::ostream& out = w.Stream();
    const CriticalPlaneSearch::Plane& best = r.plane;
    w.NewLines();
    w.Box('+', 68,
          {"+ Contraintes normale et de cisaillement sur le plan déterminant   +",
           "+ Contrainte équivalente et température associée à ces contraintes +"});
    w.NewLines();
    w.Text("Angle Theta du plan critique              : ");
    out << best.theta * CriticalPlaneSearch::kDegreesPerRadian << '\n';
    w.Text("Angle Phi du plan critique                : ");
    out << best.phi * CriticalPlaneSearch::kDegreesPerRadian << '\n';
    w.Text("Instant d'origine déterminant sur ce plan : ");
    out << best.origin << '\n';
    w.NewLines();
    w.Line("|    Temps   |    Sx'x'   |    Sx'y'   |    Sx'z'   |   SigmaEq  |   Temp.    |");
    out << std::fixed;
    const CriticalPlaneDamage::PlaneStresses& plane = r.stresses;
    // The same index i reads instants, the three stress series, sigmaEq and temperatures. Every
    // one of them must hold at least instants.size() entries.
    for (std::size_t i = 0; i < r.instants.size(); ++i) {
        out << "| " << std::setw(10) << r.instants[i] << " | " << std::setw(10) << plane.normal[i] << " | "
            << std::setw(10) << plane.shearY[i] << " | " << std::setw(10) << plane.shearZ[i] << " | " << std::setw(10)
            << plane.sigmaEq[i] << " | " << std::setw(10) << r.temperatures[i] << " |\n";
    }
}

// Writes only the box and the column header. The series values follow from
// ReportSections::WriteSeries in Write.
void WriteSeriesHead(ReportWriter& w)
{
    w.NewLines();
    w.Box('+', 62, {"+ Variation équivalente des contraintes sur le plan critique +"});
    w.NewLines();
    w.Line("|    Temps   |  DSigmaEq  |");
}

// One row per counted cycle, with values before any plasticity correction. Widths of 6, 8 and 7
// fill header cells of 8, 10 and 9 characters once the spaces on each side are added, e.g. "
// Temps1 " is 1+6+1.
void WriteQuantities(std::ostream& out, const UWZoneCycle& row)
{
    const LoadingCycle& cycle = row.cycle;
    const CycleQuantities& q = row.counted;
    out << "| " << std::setw(6) << cycle.Start << " | " << std::setw(6) << cycle.Peak << " | " << std::setw(6)
        << cycle.End << " | " << std::setw(8) << q.DSigmaR << " | " << std::setw(8) << q.DSigmaRlm << " | "
        << std::setw(8) << q.DSigmaRlt << " | " << std::setw(8) << q.DSigmaRl << " | " << std::setw(8) << q.Sigmo
        << " | " << std::setw(8) << q.SigmaEqM << " | " << std::setw(7) << q.Temp << " |\n";
}

// Writes the rules of the plasticity correction, then a two-line header. The first header line
// matches WriteBeforeCorrection's row and the second matches WriteAfterCorrection's row.
void WritePlasticityHead(ReportWriter& w)
{
    w.NewLines();
    w.Box('+', 29, {"+ Corrections de plasticité +"});
    w.NewLines();
    w.Lines({
        "Si (DSigmal>2.*Rpt)",
        "     --> Les variations de contraintes géométriques DSigmaRlm, DSigmaRlt, DSigmaRl doivent être amplifiées",
        "     --> L'étendue de contraintes totales DSigmaR doit être amplifiée",
        "     --> La contrainte moyenne Sigmo associée au cycle doit être amplifiée",
        "Quand il n'existe que des contraintes d'origine mécanique",
        "     Ke est le coefficient de correction de plasticité pour les contraintes d'origine mécanique",
        "     Ke est calculé à partir de DSigmaRlm selon PELNO Division 2 : 2015 C11.3.11.1.2",
        "     DSigmaRlm, DSigmaRl, DSigmaR et Sigmo sont multipliés par Ke",
        "Quand il n'existe que des contraintes d'origine thermique",
        "     Kv est le coefficient de correction de plasticité pour les contraintes d'origine thermique",
        "     Kv est calculé à partir de DSigmaRlt selon PELNO Division 2 : 2015 C11.3.11.1.2",
        "     Pour une justification détaillée de la formulation retenue voir RCC-M Criteria - Annexe 8 - A8-3.5",
        "     DSigmaRlt, DSigmaRl, DSigmaR et Sigmo sont multipliés par Kv",
        "Quand il existe des contraintes d'origine mécanique et des contraintes d'origine thermique",
        "     Le logiciel calcule Ke comme précédemment (--> Ke calculé à partir de DSigmaRlm)",
        "     Le logiciel calcule Kv comme précédemment (--> Kv calculé à partir de DSigmaRlt)",
        "     Le logiciel amplifie DSigmaRl en utilisant une combinaison des coefficients Ke et Kv",
        "     La formulation utilisée est décrite en C11.3.11.1.2 : DSigmaRl-->ke*A+kv*B",
        "     DSigmaR est amplifié en écrivant : DSigmaR-->DSigmaR*(ke*A+kv*B)/DSigmaRl",
        "     Sigmo est amplifié de façon semblable",
        "     DSigmaRlm est multiplié par Ke",
        "     DSigmaRlt est multiplié par Kv",
    });
    w.NewLines();
    w.Lines({
        "Pour chaque cycle de contraintes extrait de l'historique de DSigmaEq le tableau suivant donne :",
        "     - La taille du cycle avant (ligne 1) et après (ligne 2) la correction de plasticité",
        "     - Les Principaux paramètres utilisés pour effectuer la correction (lignes 1 et 2)",
    });
    w.NewLines();
    w.Line("| Temps1 | Temps2 | Temps3 | DSigmaR  |  Sigmo   | DSigmaRl | DSigmaRlm| DSigmaRlt|   Temp.  |   Rpt    |");
    w.Line("| Début  | Pic    | Fin    | DSigmaR  |  Sigmo   | DSigmaRl | DSigmaRlm| DSigmaRlt|     Ke   |   Kv     |");
    // Fixed-point is set once here, so the before and after rows of every cycle print without
    // exponents.
    w.Stream() << std::fixed;
}

// The separator rows and line 1 of a cycle: its values before the correction, with Rpt.
void WriteBeforeCorrection(ReportWriter& w, const UWZoneCycle& row)
{
    std::ostream& out = w.Stream();
    const CycleQuantities& a = row.counted;
    // Two blank rows set each cycle's pair of lines apart from the pair above. The blank row is
    // one string, split into two literals that the compiler joins.
    for (int k = 0; k < 2; ++k) {
        w.Line("|        |        |        |          |          |          |          |          |          |         "
               " |");
    }
    // The columns follow the first header line. The uncorrected values come from counted, and Rpt
    // fills the last cell.
    out << "| " << std::setw(6) << row.cycle.Start << " | " << std::setw(6) << row.cycle.Peak << " | " << std::setw(6)
        << row.cycle.End << " | " << std::setw(8) << a.DSigmaR << " | " << std::setw(8) << a.Sigmo << " | "
        << std::setw(8) << a.DSigmaRl << " | " << std::setw(8) << a.DSigmaRlm << " | " << std::setw(8) << a.DSigmaRlt
        << " | " << std::setw(8) << a.Temp << " | " << std::setw(8) << row.Rpt << " |\n";
}

// Line 2 of a cycle: its values after the correction, with Ke and Kv.
void WriteAfterCorrection(std::ostream& out, const UWZoneCycle& row)
{
    const CycleQuantities& b = row.corrected;
    out << "|        |        |        | " << std::setw(8) << b.DSigmaR << " | " << std::setw(8) << b.Sigmo << " | "
        << std::setw(8) << b.DSigmaRl << " | " << std::setw(8) << b.DSigmaRlm << " | " << std::setw(8) << b.DSigmaRlt
        << " | " << std::setw(8) << row.plasticity.Ke << " | " << std::setw(8) << row.plasticity.Kv << " |\n";
}

// Explains how the final damage is derived, worded differently depending on whether the supplied
// stresses are geometric or total. It then prints the material and thickness data and a four-line
// header, one line for each row that WriteDamage writes per cycle.
void WriteDamageHead(ReportWriter& w, const UWZoneDamageResult& r)
{
    std::ostream& out = w.Stream();
    const bool geometric = r.geometric;
    const double zoneKt = r.zoneKt;
    // Final damage.
    w.NewLines();
    w.Box('+', 40, {"+ Calcul final du taux d'endommagement +"});
    w.NewLines();
    // Only for geometric stresses is Kt a fixed characteristic of the zone, so only this branch
    // prints zoneKt. For total stresses the explanation says Kt is computed per cycle and appears
    // on WriteDamage's second row.
    if (geometric) {
        w.Lines({
            "Les contraintes fournies sont des contraintes géométriques",
            "La taille du cycle de contraintes DSigmaR est basée sur des contraintes géométriques amplifiées",
            "DSigmaF = (Kf/Kt)*DSigmaR",
            "(DSigmaF/Cr) est l'étendue de contrainte utilisée pour trouver le nombre N de cycles admissibles",
            "Kf est une fonction de Kt, Kt est une donnée caractéristique de la zone étudiée",
            "Cette fonction est décrite en C11.3.11.2",
            "Cr est le coefficient global de correction - Cr=CtR*Ce*Cs*Cm",
            "Les coefficients de correction sont calculés à partir de DSigmaF",
            "Lorsque la recherche de la valeur d'un coefficient nécessite un calcul itératif (--> Cs,Ce,Cm)",
            "la valeur du coefficient est déterminée dans une boucle à part, en fixant à 1.",
            "les valeurs des autres coefficients ",
            "(--> pour le coefficient la convergence n'est pas atteinte pour le résultat N affiché !)",
        });
        w.NewLines();
        w.Text("Kt caractéristique de la zone étudiée       : ");
        out << zoneKt;
    } else {
        w.Lines({
            "Les contraintes fournies sont des contraintes totales",
            "La taille du cycle de contraintes DSigmaR est basée sur des contraintes totales",
            "Le coefficient global de concentration de contrainte théorique Kt est d'abord calculé",
            "Kt = DsigmaR / Dsigmal (--> contraintes totales/géométriques)",
            "Le coefficient Kf est une fonction de Kt, cette fonction est décrite en C11.3.11.2",
            "DSigmaF = (Kf/Kt)*DSigmaR",
            "(DSigmaF/Cr) est l'étendue de contrainte utilisée pour trouver le nombre N de cycles admissibles",
            "Cr est le coefficient global de correction - Cr=CtR*Ce*Cs*Cm",
            "Les coefficients de correction sont calculés à partir de DSigmaF",
            "Lorsque la recherche de la valeur d'un coefficient nécessite un calcul itératif (--> Cs,Ce,Cm)",
            "la valeur du coefficient est déterminée dans une boucle à part, en fixant à 1.",
            "les valeurs des autres coefficients ",
            "(--> pour le coefficient la convergence n'est pas atteinte pour le résultat N affiché !)",
        });
    }
    w.NewLines();
    w.Text("Résistance à la traction à l'ambiante (MPa) : ");
    out << r.Rm << '\n';
    w.Text("Epaisseur du composant (mm)                 : ");
    out << r.thickness << '\n';
    w.Text("Rugosité du composant (micro mètre)         : ");
    out << r.roughness << '\n';
    w.Text("Plus grand cycle du spectre de calcul (MPa) : ");
    out << r.Dfinal << '\n';
    w.NewLines();
    w.Line("| Temps1 | Temps2 | Temps3 | DSigmaR  | DSigmaRl | DSigmaRlm| DSigmaRlt|    Sigmo   |  SigmaEqM  |");
    w.Line("| Début  | Pic    | Fin    |    Kt    |   Kf     |          |          |            |            |");
    w.Line("|        |        |        |   Temp   |  DSigmaF |   CtR    |    Cm    |     Ce     |     Cs     |");
    w.Line("|        |        |        |          |          |          |    Cr    |      N     |  Dommage   |");
    // Fixed-point is set before the cycle rows. WriteDamage switches to scientific for the damage
    // and back to fixed at the end of each cycle.
    out << std::fixed;
}

void WriteDamage(ReportWriter& w, const UWZoneCycle& row)
{
    std::ostream& out = w.Stream();
    const CycleQuantities& q = row.corrected;
    // Two blank rows separate each cycle's block of four lines from the one before.
    for (int k = 0; k < 2; ++k) {
        w.Line("|        |        |        |          |          |          |          |            |            |");
    }
    // Row 1 of the cycle follows the first header line, using the corrected quantities.
    out << "| " << std::setw(6) << row.cycle.Start << " | " << std::setw(6) << row.cycle.Peak << " | " << std::setw(6)
        << row.cycle.End << " | " << std::setw(8) << q.DSigmaR << " | " << std::setw(8) << q.DSigmaRl << " | "
        << std::setw(8) << q.DSigmaRlm << " | " << std::setw(8) << q.DSigmaRlt << " | " << std::setw(10) << q.Sigmo
        << " | " << std::setw(10) << q.SigmaEqM << " |\n";
    // Row 2 gives the cycle's Kt and Kf under the DSigmaR and DSigmaRl columns, matching the
    // second header line.
    out << "|        |        |        | " << std::setw(8) << row.notch.Kt << " | " << std::setw(8) << row.notch.Kf
        << " |          |          |            |            |\n";
    // Row 3 gives the cycle temperature, DSigmaF and the correction coefficients CtR, Cm, Ce and
    // Cs.
    out << "|        |        |        | " << std::setw(8) << q.Temp << " | " << std::setw(8) << row.notch.DSigmaF
        << " | " << std::setw(8) << row.CtR << " | " << std::setw(8) << row.Cm << " | " << std::setw(10) << row.Ce
        << " | " << std::setw(10) << row.Cs << " |\n";
    out << "|        |        |        |          |          |          | " << std::setw(8) << row.Cr << " | ";
    // N is written by the writer's CycleCount instead of directly to the stream, placed between
    // the Cr cell and the damage cell of row 4.
    w.CycleCount(row.N);
    out << " | " << std::setw(10) << std::setprecision(3) << std::scientific << row.damage << " |\n";
    // Fixed-point is restored so the next cycle's rows do not print in scientific notation. The
    // precision of 3 remains.
    out << std::fixed;
}

}  // namespace

void UWZoneReport::Write(const UWZoneDamageResult& r, std::ostream& out)
{
    using Stage = UWZoneDamageResult::Stage;
    using Step = UWZoneCycle::Step;
    // Helpers that take a std::ostream receive out directly, while those needing boxes, lines or
    // CycleCount go through w.
    ReportWriter w(out);
    // A result that never reached Opened produces no output at all.
    if (r.stage < Stage::Opened) return;
    WriteOpening(w, r);
    // The factor of the normal-sum column is the zone's Kt as the search rules hold it.
    for (const CriticalPlaneSearch::Plane& plane : r.searchRows) WriteSearchRow(out, plane, r.zoneKt);
    // The search rows are written before this check, so a search stopped early still lists the
    // planes it recorded up to that point.
    if (r.stage < Stage::Searched) return;
    // When the critical plane shows zero damage, the report ends with the zero-damage section. No
    // plane stresses, cycles or total follow.
    if (r.end == UWZoneDamageResult::End::ZeroDamage) {
        ReportSections::WriteZeroDamage(w, "Le taux d'endommagement sur le plan critique est nul !",
                                        "Taux d'endommagement total pour l'historique étudié : 0.");
        return;
    }
    if (r.stage < Stage::OnPlane) return;
    WritePlaneStresses(w, r);
    if (r.stage < Stage::Series) return;
    WriteSeriesHead(w);
    ReportSections::WriteSeries(w, r.seriesInstants, r.seriesValues);
    if (r.stage < Stage::Counted) return;
    // The cycle count and the two header lines go to the shared table head. WriteQuantities then
    // writes one row under it for each entry of cycles.
    ReportSections::WriteCycleTableHead(
        w, r.cycleCount,
        {"| Temps1 | Temps2 | Temps3 |  DSigmaR | DSigmaRlm| DSigmaRlt| DSigmaRl |   Sigmo  | SigmaEqM |  Temp.  |",
         "| Début  | Pic    | Fin    |          |          |          |          |          |          |         |"});
    for (const UWZoneCycle& row : r.cycles) WriteQuantities(out, row);
    if (r.stage < Stage::Quantified) return;
    WritePlasticityHead(w);
    for (const UWZoneCycle& row : r.cycles) {
        if (row.step < Step::YieldKnown) break;
        WriteBeforeCorrection(w, row);
        if (row.step < Step::Corrected) break;
        WriteAfterCorrection(out, row);
    }
    if (r.stage < Stage::Corrected) return;
    // The damage section requires Stage::Corrected. Within it, each cycle must also have reached
    // Damaged, and the first that has not ends the table.
    WriteDamageHead(w, r);
    for (const UWZoneCycle& row : r.cycles) {
        if (row.step < Step::Damaged) break;
        WriteDamage(w, row);
    }
    if (r.stage < Stage::Complete) return;
    // The total appears only for a completed result. An interrupted result ends at the last table
    // it filled.
    ReportSections::WriteTotal(w, r.total);
}
