/*
 * Builds the root group and its layers; insertion order is drawing order, so swapping the insert
 * calls would change which layer covers another.
 */
#include "engine/scene/stage.h"

namespace engine {

Stage::Stage()
    : m_root(std::make_shared<Group>()),
      m_scenes(std::make_shared<Group>()),
      m_overlays(std::make_shared<Group>()),
      m_top(std::make_shared<Group>()) {
    m_root->name = "stage";
    m_scenes->name = "stage.scenes";
    m_overlays->name = "stage.overlays";
    m_top->name = "stage.top";
    m_root->insert(m_scenes);
    m_root->insert(m_overlays);
    m_root->insert(m_top);
}

}  // namespace engine
