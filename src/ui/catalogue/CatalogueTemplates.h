#pragma once
// The object templates of the catalogues and the rules help, registered by
// name: "UIUnitPanel" (the unit catalogue), "UIIllustration" (the card
// catalogue: the card list panel with its character row and sort bar) and
// "UIGameHelp" (the rules help). Each reads its tuning files from content/ui
// when registered. The menus have no battle screen, so registering also
// registers the card and unit templates these panels show, when missing.
namespace engine {
class GameObject;
}

namespace tovran {

class CatalogueTemplates {
public:
    static void Register();
    static void Unregister();
    // Registers once; later calls do nothing.
    static void EnsureRegistered();

    static engine::GameObject* BuildUnitPanel(engine::GameObject* parent);
    static engine::GameObject* BuildIllustration(engine::GameObject* parent);
    static engine::GameObject* BuildGameHelp(engine::GameObject* parent);
};

}  // namespace tovran
