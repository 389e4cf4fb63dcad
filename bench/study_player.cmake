vesk_bench(study_player SOURCE ${CMAKE_CURRENT_LIST_DIR}/study_player.cpp
           LIBS clips nlohmann_json::nlohmann_json)
