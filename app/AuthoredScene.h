#pragma once
// Builds the authored scene: the named objects that the components find each other by, with
// the components built so far.
namespace atlas {

void BuildAuthoredScene();

} // namespace atlas
