/*
 * Gives tests one shared list of the item form's field names, built on the first call and handed
 * out by reference to each caller.
 */
#include "support/system/ItemFormFields.h"

namespace atlas::test {

const std::vector<std::string>& ItemFormFields() {
    // The order of the entries is part of the data: a test that compares a sent request field by
    // field depends on it, so a new name must go where it is sent. Being static, the list outlives
    // the call and the reference stays valid.
    static const std::vector<std::string> fields{"id",
                                                 "alias",
                                                 "tipo",
                                                 "parent_id",
                                                 "xml_id",
                                                 "img_id",
                                                 "disponibilidad",
                                                 "view",
                                                 "parametros",
                                                 "title",
                                                 "desc",
                                                 "onloadmsg",
                                                 "tags",
                                                 "xml_b64data",
                                                 "img_b64data",
                                                 "group_img_id",
                                                 "group_img_points",
                                                 "ForCommunity"};
    return fields;
}

} // namespace atlas::test
