#pragma once
// The ticker of the advert list: once the catalogue has been counted, its label shows the number
// of adverts with a fixed message and scrolls from `absolute_startX` to `absolute_targetX` at a
// steady speed, a full pass taking `time` seconds, over and over. Where it stands is kept in
// Pelto_Statics::newsObj_local_x for the run, so a list that reloads resumes the pass where it
// stood and finishes it in the rest of its time. The pass may run either way; start and target
// at the same x keep the label still there. The loops end with the scene.
#include <string>

#include "core/ObjectHelper.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"

class NewsObj_manager : public engine::Component {
  public:
    static constexpr const char* kMessage =
        "현재 전체 컨테츠 수: @개          다운로드받으신 컨텐츠는 학습내역에서 삭제하실 수 "
        "있습니다.          질문 및 건의사항이 있으시면 언제든지 문의주십시오.          많은 "
        "관심부탁드립니다.";
    static constexpr char kCountMark = '@';
    // Pelto_Statics values meaning "not yet".
    static constexpr int kNotCounted = -1;
    static constexpr float kNoPosition = -1.0f;

    // Set in the scene.
    engine::ObjectRef labelObj;
    float absolute_startX = 0.0f;
    float absolute_targetX = 0.0f;
    float time = 0.0f;

    // The message with the count of Pelto_Statics::all_content_count on the label.
    void set_msg();
    // The seconds left of a pass from Pelto_Statics::newsObj_local_x at the pass's speed; 0 when
    // start and target are one x.
    float calcurate_aniTime() const;
    void set_labelOBj_xPos(float x);
    // Every second frame: a label at or past the target starts a new pass; the x is stored.
    engine::Routine Ienum_remember_xPos();

  protected:
    void on_start() override;

  private:
    engine::Routine IEnum_run();
    // Past the target in the direction of the pass (at it counts).
    bool reached_target(float x) const;
    void move_to_target(float seconds);
    float label_x() const;

    ObjectHelper ugm;
};
