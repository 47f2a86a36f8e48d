#pragma once
// The cards tab's NEW badge without the home frame's header: a chest's new card recounts it, a
// looked-at card lowers it by one; the tab shows the count when the frame exists.
// Face: the cards recount and lower the NEW badge.
void RecountNewCardBadge();
void LowerNewCardBadge();
