vesk_bench(studyfile SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/studyfile.cpp
           LIBS clips OpenSSL::Crypto nlohmann_json::nlohmann_json)
