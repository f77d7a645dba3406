#pragma once

#include <functional>

namespace engine {
class Runtime;
}  // namespace engine

namespace gatehold::content::menu {

// "Resume battle": a board over the whole menu with Yes and No, for a battle the last game left
// unfinished. A press hides it and gives the answer (true: resume) once.
void BuildResumeQuestion(engine::Runtime& runtime, std::function<void(bool)> answer);

}  // namespace gatehold::content::menu
