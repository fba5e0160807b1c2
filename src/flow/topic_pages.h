#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace talvo {

class Node;
class Text;

/// A topic screen's cards (the children of `cards` that carry a CardHandler, in order), laid
/// out in pages of one row of at most `cardsPerPage`, each row centred on `rowCentre`, one page
/// shown at a time. A row of big cards keeps their pictures as large as the answer pictures,
/// so a pre-reader tells them apart. The page buttons show only while there are several pages
/// and turn them round (after the last, the first again), with the page's number between
/// them; the screen opens on the page that holds the card of the topic chosen last.
class TopicPages : public Component {
  public:
    Ref<Node> cards;
    int cardsPerPage = 4;
    Vec2 cardSize{440, 620};
    float spacing = 24;
    Vec2 rowCentre{0, -40};
    Ref<Node> nextPageButton;
    Ref<Node> previousPageButton;
    Ref<Text> pageNumber;  // "2 / 3", shown with the page buttons

    void Start() override;
    void NextPage();
    void PreviousPage();
    /// Shows page `page` (from 0; out of range: the nearest).
    void ShowPage(int page);

    int PageCount() const { return pages_; }
    int page() const { return page_; }
    /// The page that holds `card`, or -1.
    int PageOf(const Node& card) const;

    template <class V>
    void Fields(V& v) {
        v("cards", cards);
        v("cardsPerPage", cardsPerPage);
        v("cardSize", cardSize);
        v("spacing", spacing);
        v("rowCentre", rowCentre);
        v("nextPageButton", nextPageButton);
        v("previousPageButton", previousPageButton);
        v("pageNumber", pageNumber);
    }
    template <class M>
    static void Methods(M& m) {
        m("NextPage", &TopicPages::NextPage);
        m("PreviousPage", &TopicPages::PreviousPage);
    }

  private:
    void Collect();
    int PerPage() const { return cardsPerPage > 0 ? cardsPerPage : 1; }

    std::vector<Ref<Node>> cards_;
    int page_ = 0;
    int pages_ = 1;
};

}  // namespace talvo
