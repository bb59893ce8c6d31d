#include "shell/Scenes.h"

namespace zenval {

TScenes::TScenes(TGameContext& game)
    : Field(game),
      Menu(game),
      Battle(game),
      Shop(game),
      Name(game),
      SaveFile(game),
      Title(game),
      GameOver(game),
      Debug(game),
      ByNumber_{&Field, &Menu, &Battle, &Shop, &Name, &SaveFile, &Title, &GameOver, &Debug} {
  game.Scenes = this;
}

TLcfScene* TScenes::ByNumber(uint8_t number) const {
  return number < kSceneCount ? ByNumber_[number] : nullptr;
}

void TScenes::Replace(uint8_t number, std::unique_ptr<TLcfScene> scene) {
  ByNumber_.at(number) = scene.get();
  Replacements_.push_back(std::move(scene));
}

}  // namespace zenval
