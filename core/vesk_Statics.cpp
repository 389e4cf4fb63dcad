/*
 * Restores the shared static state for tests and works out which server address the application
 * uses. Settings are asked at each call, a path is joined to its host's base address, and the
 * language mode and server switches pick among the variants a caller passes in. Since those
 * switches are mutable fields, the answer can change between calls.
 */
#include "core/vesk_Statics.h"

#include "platform/base/Settings.h"

void vesk_Statics::reset_for_tests() {
// Expands to one assignment per entry of VESK_STATICS_FIELDS, so a field added there is reset
// without a change here.
#define VESK_STATICS_RESET(type, name, initial) name = initial;
    VESK_STATICS_FIELDS(VESK_STATICS_RESET)
#undef VESK_STATICS_RESET
}

std::string vesk_Statics::crypto_pw() {
    return base::settings().get_string("vesk_crypto_pw");
}

std::string vesk_Statics::url_pw() {
    return base::settings().get_string("vesk_url_pw");
}

namespace {

std::string base_address(std::string_view key) {
    std::string base = base::settings().get_string(key);
    // Paths bring their own leading "/": "host//" becomes "host" and joins as "host/contents/". An
    // unset host stays empty, leaving just the path.
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

}  // namespace

std::string vesk_Statics::main_host() {
    return base_address("main_host");
}

std::string vesk_Statics::second_host() {
    return base_address("second_host");
}

std::string vesk_Statics::on_main(std::string_view path) {
    return main_host() + std::string(path);
}

std::string vesk_Statics::on_second(std::string_view path) {
    return second_host() + std::string(path);
}

std::string vesk_Statics::url_get_ip() {
    return base::settings().get_string("url_get_ip");
}

std::string vesk_Statics::clip_reader_url(const std::string& plain, const std::string& bluehost,
                                          const std::string& eng) {
    // Japanese has no variant here and follows the test-server switch as Korean does.
    if (final_lANG_MODE == LANG_MODE::ENG) return eng;
    return test_server_url(plain, bluehost);
}

std::string vesk_Statics::test_server_url(const std::string& plain, const std::string& bluehost) {
    return is_using_testServer ? bluehost : plain;
}

std::string vesk_Statics::clip_thumb_url() {
    return final_lANG_MODE == LANG_MODE::ENG ? url_thumb_path_eng() : url_thumb_path_bluehost();
}

std::string vesk_Statics::language_then_toggle_url(bool use_bluehost, const std::string& plain,
                                                   const std::string& bluehost,
                                                   const std::string& eng, const std::string& jp) {
    if (final_lANG_MODE == LANG_MODE::ENG) return eng;
    if (final_lANG_MODE == LANG_MODE::JP) return jp;
    return use_bluehost ? bluehost : plain;
}

std::string vesk_Statics::uploader_url(const std::string& plain, const std::string& bluehost,
                                       const std::string& eng, const std::string& jp) {
    // Depends on is_bluehost, not is_using_testServer: with the initial field values this returns
    // `plain`, while clip_reader_url returns `bluehost`.
    return language_then_toggle_url(is_bluehost, plain, bluehost, eng, jp);
}

std::string vesk_Statics::menu_list_url() {
    return final_lANG_MODE == LANG_MODE::ENG ? url_menu_list_eng() : url_menu_list_kr();
}
