#pragma once
// What a category row's show-more button asks of the clip main scene's controller on
// "0_SceneManager": open the clip list scene with these records under this title. The
// controller implements it; the row finds it on that object.
#include <memory>
#include <string>
#include <vector>

class vesk_ListDataSet;

class ListSceneOpener {
  public:
    virtual ~ListSceneOpener() = default;
    virtual void goto_ListScene(std::vector<std::shared_ptr<vesk_ListDataSet>> records,
                                std::string title) = 0;
};
