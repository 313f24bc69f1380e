/*
 * Writes the end-of-run block to the console. Code 0 gives the normal-end notice. Any other code
 * gives the abnormal-end notice with the code, then the catalogue text for that code on a line
 * indented by kIndent, followed by the unknown-card hints when they apply.
 */
#include "app/RunStatus.h"

#include <iostream>
#include <string>

#include "app/ConsoleText.h"
#include "app/ErrorCatalog.h"
#include "app/ErrorCode.h"

namespace {

const char* const kIndent = "              ";  // 14 blanks

void MessageLine(const std::string& text)
{
    WriteConsole(kIndent + text + "\n");
}

}  // namespace

void PrintRunStatus(std::int32_t code)
{
    std::string block = " \n";
    if (code == 0) {
        block += " Fin normale du travail \n";
        block += " \n";
        WriteConsole(block);
        std::cerr.flush();
        return;
    }
    block += " Fin anormale du travail \n";
    block += " Code d'erreur : " + std::to_string(code) + " \n";
    WriteConsole(block);

    const char* text = ErrorText(code);
    // A code with no catalogue text still gets a line, so the abnormal end is never left without a
    // message.
    if (text == nullptr) {
        MessageLine("Erreur non documentée, contactez le TOLVE ");
    } else {
        MessageLine(std::string(text) + " ");
        // Only the unknown-card code adds the hints, one indented line each.
        if (code == ErrorCode::UnknownCard) {
            for (const char* hint : kUnknownCardHints) MessageLine(hint);
        }
    }
    WriteConsole(" \n");
    std::cerr.flush();
}
