#pragma once
// A fresh, empty data folder for one test: the run's settings and protected stores reopen in
// it, and the previous folder is back (and this one deleted) when it goes.
#include <string>
#include <string_view>

namespace atlas::test {

class TempDataFolder {
  public:
    TempDataFolder();
    ~TempDataFolder();
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    const std::string& path() const { return path_; }
    // The absolute path of `name` inside the folder.
    std::string file(std::string_view name) const;

  private:
    std::string path_;
    std::string previous_;
};

} // namespace atlas::test
