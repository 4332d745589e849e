// Under a finger, the share of the room around each of a window's buttons that the button takes:
// up to halfway to its neighbours. Plain geometry on rectangles in one window's pixels, and the
// element that is given its share as its own; the page (page.js) says when and for whom.
var VclReach = (function () {
  'use strict';

  // The squared distance from a point to a rectangle.
  function away(x, y, r) {
    const dx = Math.max(r.left - x, 0, x - r.right), dy = Math.max(r.top - y, 0, y - r.bottom);
    return dx * dx + dy * dy;
  }

  // A band of the room around a control that is its share: no point of it nearer to another of
  // the controls `others` than to it, none farther than `most` past its edges, all within
  // `room`, so that it reaches up to halfway to its neighbours. The band grows from a strip
  // along the control's middle line, `across` (sideways, the horizontal line) or up and down,
  // out along that line first and then to both sides of it, by turns, each side until the line
  // it would take next, half a design pixel out, holds a point that is not the control's.
  function share(r, others, room, most, across) {
    const STEP = 0.5;
    const near = others.filter((o) => o !== r &&
      Math.max(o.left - r.right, r.left - o.right, o.top - r.bottom, r.top - o.bottom) < 2 * most);
    const mine = (x, y, o) => away(x, y, o) >= away(x, y, r);
    // Along a line across or along the axes, how much nearer a point is to one rectangle than
    // to another changes course only at the line's ends and where it passes an edge of either:
    // those points alone need asking. The distance to a rectangle is largest at one end of the
    // line, so a control farther from all of the line than the control is from either end
    // holds none of it, and needs no asking.
    const rowOwned = (y, from, to) => {
      const farthest = Math.max(away(from, y, r), away(to, y, r));
      return near.every((o) => {
        const dx = Math.max(o.left - to, 0, from - o.right), dy = Math.max(o.top - y, 0, y - o.bottom);
        const at = (x) => x < from || x > to || mine(x, y, o);
        return dx * dx + dy * dy > farthest ||
          (at(from) && at(to) && at(r.left) && at(r.right) && at(o.left) && at(o.right));
      });
    };
    const columnOwned = (x, from, to) => {
      const farthest = Math.max(away(x, from, r), away(x, to, r));
      return near.every((o) => {
        const dx = Math.max(o.left - x, 0, x - o.right), dy = Math.max(o.top - to, 0, from - o.bottom);
        const at = (y) => y < from || y > to || mine(x, y, o);
        return dx * dx + dy * dy > farthest ||
          (at(from) && at(to) && at(r.top) && at(r.bottom) && at(o.top) && at(o.bottom));
      });
    };
    // A strip two pixels wide, so that a touch on the middle line itself is inside, not on
    // an edge; as top, right, bottom, left.
    const middle = across ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
    const [low, high] = across ? [Math.max(r.top, middle - 1), Math.min(r.bottom, middle + 1)]
                               : [Math.max(r.left, middle - 1), Math.min(r.right, middle + 1)];
    const band = across ? [low, r.right, high, r.left] : [r.top, high, r.bottom, low];
    const outward = [-1, 1, 1, -1];
    const edgeOf = [r.top, r.right, r.bottom, r.left];
    const roomEdge = [room.top, room.right, room.bottom, room.left];
    for (const sides of across ? [[1, 3], [0, 2]] : [[0, 2], [1, 3]]) {
      // A side that cannot take a stride tries half of it, down to half a pixel.
      const stride = new Map(sides.map((side) => [side, 8 * STEP]));
      while (stride.size > 0) {
        for (const side of sides) {
          if (!stride.has(side)) {
            continue;
          }
          const next = band.slice();
          next[side] += outward[side] * stride.get(side);
          if ((next[side] - edgeOf[side]) * outward[side] <= most &&
              (roomEdge[side] - next[side]) * outward[side] >= 0 &&
              (side % 2 === 0 ? rowOwned(next[side], next[3], next[1])
                              : columnOwned(next[side], next[0], next[2]))) {
            band[side] = next[side];
          } else if (stride.get(side) > STEP) {
            stride.set(side, stride.get(side) / 2);
          } else {
            stride.delete(side);
          }
        }
      }
    }
    return { left: band[3], top: band[0], right: band[1], bottom: band[2] };
  }

  // The element `e` at `box` takes the touches on the bands (rectangles in the same pixels) as
  // its own: its ::after covers them, cut to their outline.
  function reachOut(e, box, bands) {
    bands = bands.filter((b) => b.right > b.left && b.bottom > b.top);
    const all = { left: Math.min(box.left, ...bands.map((b) => b.left)),
                  top: Math.min(box.top, ...bands.map((b) => b.top)),
                  right: Math.max(box.right, ...bands.map((b) => b.right)),
                  bottom: Math.max(box.bottom, ...bands.map((b) => b.bottom)) };
    e.style.setProperty('--vcl-reach', [all.top - box.top, box.right - all.right,
                                        box.bottom - all.bottom, all.left - box.left]
      .map((n) => n + 'px').join(' '));
    // Each band a loop, all wound alike and joined at one corner: their union under the
    // nonzero rule.
    const corners = [];
    for (const b of bands) {
      const x0 = b.left - all.left, y0 = b.top - all.top, x1 = b.right - all.left,
            y1 = b.bottom - all.top;
      corners.push([x0, y0], [x1, y0], [x1, y1], [x0, y1], [x0, y0]);
    }
    for (let i = bands.length - 2; i >= 0; i--) {
      corners.push(corners[5 * i]);
    }
    e.style.setProperty('--vcl-reach-shape', corners.length > 0
      ? 'polygon(nonzero, ' + corners.map(([x, y]) => x + 'px ' + y + 'px').join(', ') + ')'
      : 'none');
    e.classList.add('vcl-reach');
  }

  return { share: share, reachOut: reachOut };
})();
