#pragma once
// The database flag panel: an input of file codes separated by ",", and buttons that mark those
// clips as test content, unmark them, add the new-player mark or take it out. The test marks
// post the names one after the other with the progress "i/N" in `label_progree_update`, which
// ends saying how many the server refused; empty names are refused. The panel reads the clip
// main scene's cached list once when it first shows (vesk_Statics::listDataSets_toCheck_url,
// which the playability check works on). Every write carries the admin token. `onClick_x`
// hides the panel.
#include <string>

#include "authoring/DB_updator_subFuncs.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/widgets/Label.h"
#include "platform/widgets/TextInput.h"

class DB_updator_manager : public engine::Component {
  public:
    // Set in the scene.
    engine::Ref<widgets::TextInput> input_text;
    engine::ObjectRef loadingOBj;
    engine::Ref<widgets::Label> label_progree_update;

    DB_updator_manager();

    engine::Routine IEnum_onClick_update_toTEST();
    engine::Routine IEnum_onClick_update_toNORMAL();
    void onClick_update_to_PLAY_WITH_NEW_PLUGIN();
    void onClick_remove_to_PLAY_WITH_NEW_PLUGIN();
    void onClick_clear();
    void onClick_x();

    DB_updator_subFuncs* sub_funcs() const { return subFuncs.get(); }

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_post_names(std::string script);
    engine::Routine IEnum_mark(bool is_add);
    void set_progress(std::string text);

    std::string url_make_test;
    std::string url_unmake_test;
    engine::Ref<DB_updator_subFuncs> subFuncs;
};
