# Reads autoplay's log; prints a line for every round that began, with the heap's live size then:
# "floors_before heap_kb new", new = 1 when the round follows something shown for the first time (a house
# style the carousel had not shown, since swiping to a style shows every one before it; a style not played
# before; a height never reached in the round before), whose pictures cost memory once.
/ heads for style | plays style / {
  style = $NF + 0
  if (style > shown) { shown = style; fresh = 1 }
}
/ plays style / {
  if (!(style in played)) { played[style] = 1; fresh = 1 }
}
/ over: score / {
  split($0, f, "floors "); floors += f[2] + 0
  split($0, s, "score "); score = s[2] + 0
  if (score > best) { best = score; fresh = 1 }
}
/ begins, heap in use / {
  split($0, h, "heap in use "); print floors + 0, h[2] + 0, (rounds++ == 0 || fresh) ? 1 : 0
  fresh = 0
}
