#include "FootBones.h"

#include "PrincipalAxes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

// How the bones are told apart, in the skeleton's own frame:
// - the foot's principal axes: the first runs heel to toe (pointing away from the largest bone,
//   the calcaneus), the second across the foot;
// - along the first axis the seven rearmost bones are the tarsals, the next five the metatarsals,
//   the other fourteen the phalanges;
// - each metatarsal starts a ray; rays grow by the phalanx whose rear end lies closest to a ray's
//   front end, closest pair first, and is then ordered along the axis. The ray with two phalanges is the
//   great toe's, which tells the medial side; the metatarsals are numbered from there across the foot;
// - the calcaneus is the largest tarsal, the talus the next; of the other five the two rearmost
//   are the navicular (medial) and the cuboid, the three in front the cuneiforms, medial to lateral.
namespace sample {
namespace {

constexpr std::size_t kBones = 26;
constexpr std::size_t kTarsals = 7;
constexpr std::size_t kMetatarsals = 5;
constexpr std::array<float, 3> kBoneColour{0.95F, 0.92F, 0.84F}; // ivory

struct BoneShape {
    double volume = 0;
    Vec3 centre{};
    Vec3 rear{};      // the point furthest towards the heel
    Vec3 front{};     // the point furthest towards the toes
    double along = 0; // the centre's place along the heel-to-toe axis
    double across = 0;
};

double Volume(const SampleMesh& m) {
    double v = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const auto& a = m.positions[m.indices[t]];
        const auto& b = m.positions[m.indices[t + 1]];
        const auto& c = m.positions[m.indices[t + 2]];
        v += (double(a[0]) * (double(b[1]) * c[2] - double(b[2]) * c[1]) -
              double(a[1]) * (double(b[0]) * c[2] - double(b[2]) * c[0]) +
              double(a[2]) * (double(b[0]) * c[1] - double(b[1]) * c[0])) /
             6.0;
    }
    return std::abs(v);
}

Vec3 ToVec(const std::array<float, 3>& p) {
    return {p[0], p[1], p[2]};
}

BoneShape Shape(const SampleMesh& m, const Vec3& heelToToe, const Vec3& acrossAxis) {
    BoneShape s;
    s.volume = Volume(m);
    double lo = std::numeric_limits<double>::max();
    double hi = std::numeric_limits<double>::lowest();
    for (const auto& p : m.positions) {
        Vec3 v = ToVec(p);
        for (std::size_t k = 0; k < 3; ++k)
            s.centre[k] += v[k] / static_cast<double>(m.positions.size());
        double d = Dot(v, heelToToe);
        if (d < lo) {
            lo = d;
            s.rear = v;
        }
        if (d > hi) {
            hi = d;
            s.front = v;
        }
    }
    s.along = Dot(s.centre, heelToToe);
    s.across = Dot(s.centre, acrossAxis);
    return s;
}

double Distance(const Vec3& a, const Vec3& b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                     (a[2] - b[2]) * (a[2] - b[2]));
}

struct Names {
    const char* en;
    const char* es;
};

constexpr std::array<Names, 7> kTarsalNames{{{"Calcaneus", "Calcáneo"},
                                             {"Talus", "Astrágalo"},
                                             {"Navicular", "Navicular"},
                                             {"Cuboid", "Cuboides"},
                                             {"Medial cuneiform", "Cuneiforme medial"},
                                             {"Intermediate cuneiform", "Cuneiforme intermedio"},
                                             {"Lateral cuneiform", "Cuneiforme lateral"}}};
constexpr std::array<Names, 5> kMetatarsalNames{{{"First metatarsal", "Primer metatarsiano"},
                                                 {"Second metatarsal", "Segundo metatarsiano"},
                                                 {"Third metatarsal", "Tercer metatarsiano"},
                                                 {"Fourth metatarsal", "Cuarto metatarsiano"},
                                                 {"Fifth metatarsal", "Quinto metatarsiano"}}};
constexpr std::array<Names, 5> kToeNames{{{"great toe", "del dedo gordo"},
                                          {"second toe", "del segundo dedo"},
                                          {"third toe", "del tercer dedo"},
                                          {"fourth toe", "del cuarto dedo"},
                                          {"fifth toe", "del quinto dedo"}}};

void Name(SampleMesh& bone, const std::string& en, const std::string& es) {
    bone.name = en;
    bone.nameEs = es;
    bone.colour = kBoneColour;
}

class FootNamer {
  public:
    FootNamer(std::vector<SampleMesh> bones, const std::string& source)
        : bones_(std::move(bones)), source_(source) {}

    platform::Result<std::vector<SampleMesh>> run() {
        if (bones_.size() != kBones)
            return fail("the skeleton has " + std::to_string(bones_.size()) +
                        " separate pieces, a foot has 26 bones");
        measure();
        if (!buildRays()) return fail(error_);
        nameTarsals();
        std::vector<SampleMesh> named;
        for (std::size_t i : order_)
            named.push_back(std::move(bones_[i]));
        return platform::Result<std::vector<SampleMesh>>::success(std::move(named));
    }

  private:
    platform::Result<std::vector<SampleMesh>> fail(const std::string& why) const {
        return platform::Result<std::vector<SampleMesh>>::failure(source_ +
                                                                  ": cannot name the foot bones: " + why);
    }

    void measure() {
        std::vector<std::array<float, 3>> all;
        for (const SampleMesh& b : bones_)
            all.insert(all.end(), b.positions.begin(), b.positions.end());
        PrincipalAxes axes = ComputePrincipalAxes(all);
        heelToToe_ = axes.axes[0];
        across_ = axes.axes[1];
        for (const SampleMesh& b : bones_)
            shapes_.push_back(Shape(b, heelToToe_, across_));
        // The largest bone, the calcaneus, lies at the heel end.
        std::size_t largest = 0;
        for (std::size_t i = 1; i < shapes_.size(); ++i)
            if (shapes_[i].volume > shapes_[largest].volume) largest = i;
        if (shapes_[largest].along > Dot(axes.centre, heelToToe_)) {
            for (double& c : heelToToe_)
                c = -c;
            shapes_.clear();
            for (const SampleMesh& b : bones_)
                shapes_.push_back(Shape(b, heelToToe_, across_));
        }
        byAlong_.resize(bones_.size());
        for (std::size_t i = 0; i < byAlong_.size(); ++i)
            byAlong_[i] = i;
        std::sort(byAlong_.begin(), byAlong_.end(),
                  [&](std::size_t a, std::size_t b) { return shapes_[a].along < shapes_[b].along; });
    }

    // Grows a ray from each metatarsal by the nearest phalanx, closest pair first.
    bool buildRays() {
        std::vector<std::size_t> metatarsals(byAlong_.begin() + kTarsals,
                                             byAlong_.begin() + kTarsals + kMetatarsals);
        std::vector<std::size_t> phalanges(byAlong_.begin() + kTarsals + kMetatarsals, byAlong_.end());
        std::vector<std::vector<std::size_t>> rays;
        for (std::size_t m : metatarsals)
            rays.push_back({m});
        std::vector<bool> used(bones_.size(), false);
        for (std::size_t step = 0; step < phalanges.size(); ++step) {
            double best = std::numeric_limits<double>::max();
            std::size_t bestRay = 0;
            std::size_t bestBone = 0;
            for (std::size_t r = 0; r < rays.size(); ++r) {
                const Vec3& tip = shapes_[rays[r].back()].front;
                for (std::size_t p : phalanges) {
                    double d = used[p] ? best : Distance(tip, shapes_[p].rear);
                    if (d < best) {
                        best = d;
                        bestRay = r;
                        bestBone = p;
                    }
                }
            }
            used[bestBone] = true;
            rays[bestRay].push_back(bestBone);
        }
        // A curled toe can reach its tip first; within a ray the order is the place along the foot.
        for (auto& ray : rays)
            std::sort(ray.begin() + 1, ray.end(),
                      [&](std::size_t a, std::size_t b) { return shapes_[a].along < shapes_[b].along; });
        return orderRays(rays);
    }

    // The great toe's ray has two phalanges, the others three; the rays are numbered from it.
    bool orderRays(std::vector<std::vector<std::size_t>>& rays) {
        std::size_t great = rays.size();
        for (std::size_t r = 0; r < rays.size(); ++r) {
            std::size_t phalanges = rays[r].size() - 1;
            if (phalanges == 2 && great == rays.size())
                great = r;
            else if (phalanges != 3)
                return failRays("a toe with " + std::to_string(phalanges) + " phalanges");
        }
        if (great == rays.size()) return failRays("no toe with two phalanges (the great toe)");
        std::sort(rays.begin(), rays.end(),
                  [&](const auto& a, const auto& b) { return shapes_[a[0]].across < shapes_[b[0]].across; });
        if (rays.front().size() != 3) { // the great toe is at the far end of the axis
            std::reverse(rays.begin(), rays.end());
            for (double& c : across_)
                c = -c;
            for (BoneShape& s : shapes_)
                s.across = -s.across;
        }
        if (rays.front().size() != 3) return failRays("the great toe is not at the edge of the foot");
        nameRays(rays);
        return true;
    }

    bool failRays(const std::string& why) {
        error_ = "the toes do not form five rays: " + why;
        return false;
    }

    void nameRays(const std::vector<std::vector<std::size_t>>& rays) {
        for (std::size_t r = 0; r < rays.size(); ++r) {
            Name(bones_[rays[r][0]], kMetatarsalNames[r].en, kMetatarsalNames[r].es);
            metatarsals_.push_back(rays[r][0]);
        }
        for (std::size_t r = 0; r < rays.size(); ++r) {
            const bool three = rays[r].size() == 4;
            for (std::size_t k = 1; k < rays[r].size(); ++k) {
                const char* en = k == 1 ? "Proximal" : (three && k == 2 ? "Middle" : "Distal");
                const char* es = k == 1 ? "proximal" : (three && k == 2 ? "media" : "distal");
                Name(bones_[rays[r][k]], std::string(en) + " phalanx of the " + kToeNames[r].en,
                     std::string("Falange ") + es + " " + kToeNames[r].es);
                phalanges_.push_back(rays[r][k]);
            }
        }
    }

    void nameTarsals() {
        std::vector<std::size_t> tarsals(byAlong_.begin(), byAlong_.begin() + kTarsals);
        std::sort(tarsals.begin(), tarsals.end(),
                  [&](std::size_t a, std::size_t b) { return shapes_[a].volume > shapes_[b].volume; });
        std::vector<std::size_t> rest(tarsals.begin() + 2, tarsals.end());
        std::sort(rest.begin(), rest.end(),
                  [&](std::size_t a, std::size_t b) { return shapes_[a].along < shapes_[b].along; });
        auto medialFirst = [&](std::size_t a, std::size_t b) {
            return shapes_[a].across < shapes_[b].across;
        };
        std::sort(rest.begin(), rest.begin() + 2, medialFirst);
        std::sort(rest.begin() + 2, rest.end(), medialFirst);
        const std::array<std::size_t, 7> named{tarsals[0], tarsals[1], rest[0], rest[1],
                                               rest[2],    rest[3],    rest[4]};
        for (std::size_t i = 0; i < named.size(); ++i) {
            Name(bones_[named[i]], kTarsalNames[i].en, kTarsalNames[i].es);
            order_.push_back(named[i]);
        }
        order_.insert(order_.end(), metatarsals_.begin(), metatarsals_.end());
        order_.insert(order_.end(), phalanges_.begin(), phalanges_.end());
    }

    std::vector<SampleMesh> bones_;
    const std::string& source_;
    std::vector<BoneShape> shapes_;
    Vec3 heelToToe_{};
    Vec3 across_{};
    std::vector<std::size_t> byAlong_;
    std::vector<std::size_t> metatarsals_;
    std::vector<std::size_t> phalanges_;
    std::vector<std::size_t> order_;
    std::string error_;
};

} // namespace

platform::Result<std::vector<SampleMesh>> NameFootBones(std::vector<SampleMesh> bones,
                                                        const std::string& source) {
    return FootNamer(std::move(bones), source).run();
}

} // namespace sample
