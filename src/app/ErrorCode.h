#pragma once

#include <cstdint>

// The program's error codes by name. Each is the exit status of a run it ends (its low 8 bits)
// and the code the end-of-run block shows; their console texts are in ErrorCatalog.
namespace ErrorCode {
constexpr std::int32_t Unknown = 10;        // any failure that is not one of the program's
constexpr std::int32_t BadClass = 20;       // welded-zone fatigue class (or a record missing a card)
constexpr std::int32_t MisplacedCard = 30;  // card repeated or out of place in a block
constexpr std::int32_t UnknownCard = 40;    // a line that is neither a card, a comment nor empty
constexpr std::int32_t EndOfFile = 50;      // end of file inside a block
constexpr std::int32_t ClassExists = 60;
constexpr std::int32_t BadCurve = 70;  // unwelded-zone fatigue curve
constexpr std::int32_t CurveExists = 80;
constexpr std::int32_t ClassMissing = 90;
constexpr std::int32_t CurveMissing = 100;
constexpr std::int32_t BadClassification = 110;
constexpr std::int32_t ClassificationMissing = 120;
constexpr std::int32_t ClassificationExists = 130;
constexpr std::int32_t BadComponent = 140;
constexpr std::int32_t BadZone = 150;  // unwelded zone
constexpr std::int32_t BadImperfection = 160;
constexpr std::int32_t BadWeld = 170;    // weld seam
constexpr std::int32_t BadRecord = 190;  // stress record
constexpr std::int32_t BadHistory = 200;
constexpr std::int32_t InternalError = 210;
constexpr std::int32_t HistoryTooShort = 220;
constexpr std::int32_t DataUnavailable = 240;
constexpr std::int32_t ComponentExists = 250;
constexpr std::int32_t ZoneExists = 260;
constexpr std::int32_t WeldExists = 270;
constexpr std::int32_t HistoryExists = 280;
constexpr std::int32_t ReportUnavailable = 290;
constexpr std::int32_t HistoryMissing = 300;
constexpr std::int32_t BadRequest = 310;
constexpr std::int32_t NoCriterion = 320;
constexpr std::int32_t NoCountingMethod = 330;
constexpr std::int32_t ContextUnavailable = 350;
constexpr std::int32_t WeldMissing = 360;
constexpr std::int32_t ZoneMissing = 370;
constexpr std::int32_t ComponentMissing = 380;
constexpr std::int32_t BadMaterial = 390;
constexpr std::int32_t MaterialExists = 400;
constexpr std::int32_t MaterialMissing = 410;
constexpr std::int32_t KeImpossible = 420;     // Ke has no law for the material's Rm
constexpr std::int32_t MaterialRefused = 430;  // damage impossible for the material
constexpr std::int32_t IncoherentStresses = 440;
constexpr std::int32_t OutputDirectoryUnavailable = 450;
constexpr std::int32_t ReservoirNotPeriodic = 460;
constexpr std::int32_t NoConvergence = 470;       // a correction coefficient's loop
constexpr std::int32_t TemperatureOutside = 480;  // outside the yield-strength table
}  // namespace ErrorCode
