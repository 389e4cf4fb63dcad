#pragma once
// The other Android test: an Android device, or the Windows editor building for Android
// (vesk_Statics.edito_target); the macOS editor always counts as not Android here. Stateless.
class Get_target_andorid_or_ios {
  public:
    static bool is_for_android();
};
