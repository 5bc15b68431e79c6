// The movie receiver: 2D image planes waiting for a movie show it, and a controller plays it
// between two composition loads.
#include "composition/AtlasMovie.h"
#include "composition/ImagePlane.h"
#include "composition/TRANSFORMER_Script.h"
#include "core/ObjDat.h"

void TRANSFORMER_Script::Cargar_Movie_en_RECIPIENTE(const TaskPtr& TI,
                                                    const std::shared_ptr<KES::MOVIES_lib::ATLAS_Movie>& AM,
                                                    const KES::ENLACER_lib::Recipiente& recipiente) {
    const auto* keys = recipiente.get<std::vector<std::string>>();
    if (AM && AM->movietexture && keys && keys->size() >= 2 && (*keys)[0] == "2DIMG") {
        const auto& movie = *AM->movietexture;
        for (const auto& OD : KES::IMAGEPLANE_lib::InLoadingWithImage((*keys)[1]))
            if (KES::IMAGEPLANE_lib::ShowPicture(*OD, AM->movietexture, movie.width(), movie.height()))
                startRoutine(MovieController(AM));
    }
    HandOverRecord(TI, AM);
}

platform::Routine TRANSFORMER_Script::MovieController(std::shared_ptr<KES::MOVIES_lib::ATLAS_Movie> AM) {
    const auto movie = AM->movietexture;
    AM.reset();
    while (LoadingComposition())
        co_await platform::wait::EndOfFrame{};
    // Played from the frame after the first one without a load.
    co_await platform::wait::EndOfFrame{};
    movie->Play();
    movie->loop = true;
    while (!LoadingComposition())
        co_await platform::wait::EndOfFrame{};
    movie->Stop();
}
