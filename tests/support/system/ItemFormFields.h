#pragma once
// The item form's fields as the item requests carry them: the keys of the create payload, and
// the parameters of the older create and update requests, in the order they are sent.
#include <string>
#include <vector>

namespace atlas::test {

const std::vector<std::string>& ItemFormFields();

} // namespace atlas::test
