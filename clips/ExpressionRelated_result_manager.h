#pragma once
// One keyword of a clip with the other clips that carry it.
#include <string>

#include "clips/vesk_DownloadDB_process.h"

class ExpressionRelated_result_manager {
  public:
    // Trimmed.
    std::string keyword;
    vesk_DownloadDB_process::Records result_arraylist;
};
