#pragma once
// The kinds a row of the request-type table is made of: the method, the credentials sent, the use
// of an asset server and the server script. Apart from the row, so that the request keys can be
// checked per method without the table.

namespace KES::ENLACER_lib {

enum class RequestType { undefined = 0, GET = 1, GET_CACHEABLE = 2, POST = 3 };
enum class CredsType { N = 0, I = 1, IP = 2 };
enum class UseAssetServer { undefiend = 0, never = 1, onlyifnotmine = 2, always = 3 };
enum class SourceServerFile {
    undefiend = 0,
    secure = 1,
    getdata = 2,
    welcome = 3,
    edit = 4,
    virtualfolder = 5,
    menu = 7,
    login = 8
};

} // namespace KES::ENLACER_lib
