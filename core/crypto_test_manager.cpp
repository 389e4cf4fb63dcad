/*
 * Logs one encryption, then fetches one script and logs the outcome. The two tests are
 * independent: a CryptoError is caught and logged, and the request still starts.
 */
#include "core/crypto_test_manager.h"

#include <fmt/format.h>

#include "core/AntiCache.h"
#include "core/Pelto_Statics.h"
#include "core/studyfile/Crypto_manager.h"
#include "platform/base/Log.h"
#include "platform/http/Client.h"

void crypto_test_manager::on_start() {
    try {
        base::log_info(Crypto_manager::Encrypt(kPlainText, Pelto_Statics::crypto_pw()));
    } catch (const CryptoError& e) {
        base::log_warning(fmt::format("cipher test: {}", e.what()));
    }
    start_routine(IEnum_check_server());
}

engine::Routine crypto_test_manager::IEnum_check_server() {
    // The address is made unique so that a cache does not answer in the server's place.
    const std::string url =
        AntiCache::URLAntiCacheRandomizer(Pelto_Statics::url_target_download() + kScriptPath);
    www_ = http::client(engine()).get(url);
    co_await http::wait(www_);
    // Both lines are logged whether the request failed or not, and before the reset, because they
    // read from www_.
    base::log_info(fmt::format("cipher test error: {}", www_.error()));
    base::log_info(fmt::format("cipher test reply: {}", www_.body()));
    www_.reset();
}
