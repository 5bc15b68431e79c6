// Reading a browser page of 200 cards (two grid sections of 100, every value Base64 of its UTF-8
// text, titles and descriptions in two languages) as the browser reads it, against the
// reference: the same text parsed by pugixml and every value Base64-decoded into plain structs of
// strings. Before the figure is reported, both must hold the same values. Interleaved in rounds
// (bench/SameRun.h); `ratio` is ours over the reference.
#include "SameRun.h"
#include "browser/BwDiv.h"
#include "browser/BwFramework.h"
#include "browser/BwItem.h"

#include <benchmark/benchmark.h>
#include <modp_b64.h>
#include <pugixml.hpp>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace KES::BROWSER_lib;

namespace {

// Two sections of 100 make the 200 cards that the benchmark's name, its headline and the `cards`
// counter state, so a change here must be carried into those texts.
constexpr int kSections = 2;
constexpr int kCardsPerSection = 100;

// Each language sits between its own opening and closing mark: "a" and "b" give "#ESaES##ENbEN#".
std::string Bilingual(const std::string& es, const std::string& en) {
    return "#ES" + es + "ES##EN" + en + "EN#";
}

// The home page as the server writes it.
std::string PageText() {
    bw_framework page;
    page.url = "bwm=0";
    page.item_id = "0";
    page.interfaz = bw_framework_interfaz::browser;
    for (int s = 0; s < kSections; ++s) {
        auto div = std::make_shared<bw_div>();
        div->style = bw_div_style::grid;
        div->title->FullMsg(Bilingual(s ? "Atlas" : "Destacados", s ? "Atlas" : "Featured"));
        div->desc->FullMsg(Bilingual("Sección " + std::to_string(s), "Section " + std::to_string(s)));
        div->onclick = "bwm=" + std::to_string(s);
        for (int i = 0; i < kCardsPerSection; ++i) {
            // The number runs on across the sections, so no two cards share an id, alias or title:
            // section 1, card 5 is 105, and the last is 199.
            const std::string n = std::to_string(s * kCardsPerSection + i);
            auto item = std::make_shared<bw_item>();
            item->id = n;
            item->alias = "card-" + n;
            item->parent_id = std::to_string(s);
            item->orden = std::to_string(i);
            item->users_id = "17";
            item->title->FullMsg(
                Bilingual("Tarjeta " + n + " de la portada", "Card " + n + " of the home page"));
            item->desc->FullMsg(Bilingual("Una composición del atlas con sus estructuras, número " + n,
                                          "An atlas composition with its structures, number " + n));
            item->tags->FullMsg(Bilingual("anatomía,cerebro", "anatomy,brain"));
            item->xml.xml_id = "self";
            item->img.img_id = "self";
            item->onclick = "bwg=" + n;
            item->tipo = bw_item_tipo::F;
            item->version = "3";
            // The remainder keeps the day to one digit after the written 0: card 8 gets 09 and
            // card 9 starts again at 01.
            item->datemodified = "2026-11-0" + std::to_string(1 + i % 9) + " 10:00:00";
            item->tab = i % 3;
            div->items.push_back(std::move(item));
        }
        page.divs.push_back(std::move(div));
    }
    return page.Serialize();
}

// The reference's plain structs: every value as its decoded text, the tab as a number.
struct PlainItem {
    // `xml_id` and `img_id` are flat here, while `bw_item` keeps them inside its `xml` and `img`
    // members; `SameValues` pairs them up.
    std::string id, alias, parent_id, orden, users_id, title, desc, tags, onloadmsg, xml_id, img_id, onclick,
        tipo, disponibilidad, view, version, datemodified, style, edicion, group_img_id, group_img_points;
    int tab = 0;
};
struct PlainDiv {
    std::string title, desc, edicion, style, onclick, grow, group_img_id, group_img_points;
    std::vector<PlainItem> items;
};
struct PlainPage {
    std::string url, item_id, view, interfaz, edicion, additemmenu, additemto, createpuzzle,
        createpuzzle_alias, view_compact_imgwidth, view_compact_mrg;
    std::vector<PlainDiv> divs;
};

// Decodes the text of the child called `name` into `out`, replacing what it held. A missing child
// is no error: pugixml then hands back an empty text, the length is 0 and `out` ends empty.
void Decode(const pugi::xml_node& node, const char* name, std::string& out) {
    const char* text = node.child(name).text().get();
    const std::size_t length = std::strlen(text);
    // The decoder writes straight into the string, so it must first have room for the longest
    // possible result; the real length is known only afterwards. "YWI=" decodes to the 2 bytes
    // "ab", and the second resize cuts the rest.
    out.resize(modp_b64_decode_len(length));
    const std::size_t n = modp_b64_decode(out.data(), text, length);
    // The decoder reports malformed input as the largest `size_t`; passed on to `resize` it would
    // throw, so such a value becomes an empty string.
    out.resize(n == static_cast<std::size_t>(-1) ? 0 : n);
}

PlainItem ReadPlainItem(const pugi::xml_node& node) {
    PlainItem item;
    // `names` and `fields` are paired by position alone, and the loop takes its bound from
    // `names`. A new value needs an entry at the same place in both: a shifted one puts texts in
    // the wrong members, and a name without a field reads past the end of `fields`.
    const char* names[] = {
        "id",   "alias",     "parent_id",    "orden",  "users_id", "title",        "desc",
        "tags", "onloadmsg", "xml_id",       "img_id", "onclick",  "tipo",         "disponibilidad",
        "view", "version",   "datemodified", "style",  "edicion",  "group_img_id", "group_img_points"};
    std::string* fields[] = {&item.id,      &item.alias,          &item.parent_id,
                             &item.orden,   &item.users_id,       &item.title,
                             &item.desc,    &item.tags,           &item.onloadmsg,
                             &item.xml_id,  &item.img_id,         &item.onclick,
                             &item.tipo,    &item.disponibilidad, &item.view,
                             &item.version, &item.datemodified,   &item.style,
                             &item.edicion, &item.group_img_id,   &item.group_img_points};
    for (std::size_t i = 0; i < std::size(names); ++i)
        Decode(node, names[i], *fields[i]);
    // The tab is a number in `PlainItem`, so it goes through a temporary text; an absent or empty
    // one gives 0, the same as the member's default.
    std::string tab;
    Decode(node, "tab", tab);
    item.tab = std::atoi(tab.c_str());
    return item;
}

PlainPage ReadPlain(const std::string& text) {
    pugi::xml_document doc;
    // `load_buffer` parses its own copy, so `text` stays intact for the next pass. The nodes point
    // into `doc`, which dies on return; the page may outlive it because `Decode` copies every
    // value into a string.
    doc.load_buffer(text.data(), text.size());
    const pugi::xml_node root = doc.document_element();
    PlainPage page;
    Decode(root, "url", page.url);
    Decode(root, "item_id", page.item_id);
    Decode(root, "view", page.view);
    Decode(root, "interfaz", page.interfaz);
    Decode(root, "edicion", page.edicion);
    Decode(root, "additemmenu", page.additemmenu);
    Decode(root, "additemto", page.additemto);
    Decode(root, "createpuzzle", page.createpuzzle);
    Decode(root, "createpuzzle_alias", page.createpuzzle_alias);
    Decode(root, "view_compact_imgwidth", page.view_compact_imgwidth);
    Decode(root, "view_compact_mrg", page.view_compact_mrg);
    for (const pugi::xml_node d : root.child("divs").children("div")) {
        PlainDiv div;
        Decode(d, "title", div.title);
        Decode(d, "desc", div.desc);
        Decode(d, "edicion", div.edicion);
        Decode(d, "style", div.style);
        Decode(d, "onclick", div.onclick);
        Decode(d, "grow", div.grow);
        Decode(d, "group_img_id", div.group_img_id);
        Decode(d, "group_img_points", div.group_img_points);
        // Children are taken in document order, which `SameValues` depends on, since it matches
        // cards by index.
        for (const pugi::xml_node i : d.child("items").children())
            div.items.push_back(ReadPlainItem(i));
        page.divs.push_back(std::move(div));
    }
    return page;
}

// An absent text counts as empty, which is also what `Decode` yields for a missing element, so the
// two compare equal.
std::string Full(const bw_item::Text& text) {
    return text ? text->fullmsg : std::string();
}

// Whether our page holds the reference's values (the enumerations by their names).
bool SameValues(const bw_framework& ours, const PlainPage& plain) {
    // The section count is compared here, and each section's card count below, before anything is
    // indexed, so the loops can run on the reference's sizes without leaving ours.
    if (ours.url != plain.url || ours.item_id != plain.item_id || Name(ours.interfaz) != plain.interfaz ||
        ours.divs.size() != plain.divs.size())
        return false;
    for (std::size_t d = 0; d < plain.divs.size(); ++d) {
        const bw_div& a = *ours.divs[d];
        const PlainDiv& b = plain.divs[d];
        if (Full(a.title) != b.title || Full(a.desc) != b.desc || Name(a.style) != b.style ||
            a.onclick != b.onclick || a.items.size() != b.items.size())
            return false;
        for (std::size_t i = 0; i < b.items.size(); ++i) {
            const bw_item& x = *a.items[i];
            const PlainItem& y = b.items[i];
            if (x.id != y.id || x.alias != y.alias || x.parent_id != y.parent_id || x.orden != y.orden ||
                x.users_id != y.users_id || Full(x.title) != y.title || Full(x.desc) != y.desc ||
                Full(x.tags) != y.tags || x.xml.xml_id != y.xml_id || x.img.img_id != y.img_id ||
                x.onclick != y.onclick || Name(x.tipo) != y.tipo || x.version != y.version ||
                x.datemodified != y.datemodified || x.tab != y.tab)
                return false;
        }
    }
    return true;
}

void BM_PageParse_vs_PugiBase64_200(benchmark::State& state) {
    // Built once, before any timing, so both sides read the same bytes and writing the page costs
    // neither of them.
    const std::string text = PageText();
    {
        // The block ends the life of this first page before the rounds start. A failed
        // `deserialize` skips the comparison, and either failure leaves without a figure.
        bw_framework ours;
        if (!ours.deserialize(text, "") || !SameValues(ours, ReadPlain(text))) {
            state.SkipWithError("the two sides read different values");
            return;
        }
    }
    // Both sides start from nothing and drop their result within the pass, so each one's time
    // includes allocating and freeing its page.
    bench::compare(
        state,
        [&] {
            bw_framework page;
            benchmark::DoNotOptimize(page.deserialize(text, ""));
        },
        [&] { benchmark::DoNotOptimize(ReadPlain(text)); }, 20);
    // Must follow `compare`: the ratio is read back from the counters, and reading a counter that
    // is not there yet would create it as 0.
    bench::Headlines::add("page parse, 200 cards / pugixml + Base64 into plain structs",
                          state.counters["ratio"].value);
    state.counters["cards"] = kSections * kCardsPerSection;
    state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_PageParse_vs_PugiBase64_200)->Iterations(30)->Unit(benchmark::kMillisecond);

} // namespace
