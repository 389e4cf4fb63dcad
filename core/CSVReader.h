#pragma once
// Reads a localisation table from CSV text into a CSVObject.
//
// Lines end with CR LF, LF CR, LF or CR. The first line is the header: the column names, split
// at commas as the rows are. Each later line is a row, split at every comma that is not inside
// double quotes (a comma with an even number of quotes after it on the line); a row with no
// fields or an empty first field is skipped. Every field loses the double quotes at its start
// and end and every backslash, then is stored as a 32-bit integer when it reads as one, else as
// a float when it reads as a finite one ("." as the point whatever the locale), else as text,
// under the header column of its position; fields beyond the header are dropped.
#include <string_view>

#include "core/CSVObject.h"

class CSVReader {
  public:
    static CSVObject Read(std::string_view text);
};
