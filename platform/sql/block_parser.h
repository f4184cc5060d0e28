#pragma once
// Reads an anonymous PL/SQL block (BEGIN ... END;) into the Block that the
// data layer's block runner executes. Statements, conditions and arguments
// stay Oracle text; each is checked here so that a construct the engine
// cannot run is refused before anything of the block runs.

#include "platform/sql/diagnostics.h"
#include "platform/sql/tokenizer.h"
#include "platform/sql/translator.h"

namespace platform::sql {

struct ParsedBlock {
    std::shared_ptr<const Block> block;
    QStringList params; // every bind variable of the block
};

ParsedBlock parseBlock(const QString &text, const std::vector<Token> &tokens, Target target, const Catalog &catalog,
                       const Diagnostics &diagnostics);

} // namespace platform::sql
