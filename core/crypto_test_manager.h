#pragma once
// A developer test of the advert cipher and the makers' test script: when its scene starts it
// logs the encryption of "사랑해" under the advert study-file key, then asks
// "/test/cryptotest.php" on the makers' main host (made unique with AntiCache) and logs the
// request's error and reply. Nothing else refers to it; the request ends with the component.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"
#include "platform/http/Pending.h"

class crypto_test_manager : public engine::Component {
  public:
    static constexpr const char* kPlainText = "사랑해";
    static constexpr const char* kScriptPath = "/test/cryptotest.php";

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_check_server();

    http::Pending www_;
};
