"""What the scenarios drive: an emulated PC on one of three engines
(engines), the player's inputs the same on every engine (player,
key_names, keyboard_layouts), the screen read back as text
(screen_text, screen_data) and the steps of a player at TESSMORA's
screens (launcher_session, launcher_screens, mouse_pointer,
pointer_steering); the best list's file as the scenarios read it
(best_list_records)."""
