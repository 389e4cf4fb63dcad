#pragma once
// Reports a clip whose video never started: one object per report, made from its template by
// the clip player's start watchdog. It posts the clip's file code with the form fields
// "filename" and "pw" to the error-report script (the test server's while
// vesk_Statics::is_using_testServer is set), and destroys its own object once the request has
// ended, whatever the answer; the answer is not read. The request ends with the object.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/http/Pending.h"

class Error_report_manager : public engine::Component {
  public:
    void operate_report(const std::string& filename);

  private:
    engine::Routine IEnum_report(std::string filename);

    http::Pending www_;
};
