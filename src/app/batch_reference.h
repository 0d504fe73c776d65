// The reference of quendix-batch in Markdown (docs/BATCH.md): the program's help and every
// command's help, printed from the command table, so the document says what --help says.
#pragma once

#include <cstdio>
#include <vector>

#include "app/batch_command.h"

namespace quendix {

void PrintBatchReference(const std::vector<BatchCommand>& commands, std::FILE* out);

}  // namespace quendix
