/*
 * Looks up one cell of a language's table by row code and column name.
 */
#include "core/LocalizationData.h"

#include "platform/base/Log.h"

std::string LocalizationData::GetValueByCode(std::string_view code, std::string_view fallback,
                                             std::string_view column) const {
    if (const CSVObject::Row* row = csv.GetDataByCode(code)) {
        auto it = row->find(column);
        // A cell that exists is returned even if its text is empty.
        if (it != row->end()) return CSVObject::text_of(it->second);
    }
    base::log_warning(std::string(kMissingWarning) + std::string(code));
    return std::string(fallback);
}
