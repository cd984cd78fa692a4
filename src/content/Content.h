// The designer's side made in code: registers every object template under its resource path.
#pragma once

namespace mobtown::content {

/// Registers all templates with the resource registry; safe to call more than once.
void RegisterAll();

}  // namespace mobtown::content
