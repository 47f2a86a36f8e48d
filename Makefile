# make play  - install what is missing, build, start the room and game servers (unless they run) and the game
# make stop  - stop the servers make play started (left up while a game still runs; FORCE=1)
# make test  - the same, then run every test (AddressSanitizer and UBSan build)
# make bench - Release build, run the benchmarks
JOBS ?= $(shell nproc)
ARGS ?=
PLAY_DIR := build/play
TEST_DIR := build/test
BENCH_DIR := build/bench

.PHONY: play stop test bench deps clean

deps:
	@scripts/install-deps

play: deps
	cmake -S . -B $(PLAY_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKR_TESTS=OFF -DKR_BENCH=OFF
	cmake --build $(PLAY_DIR) -j $(JOBS)
	@if [ -x scripts/ensure-room-server ]; then scripts/ensure-room-server $(PLAY_DIR)/bin/kolvane-room-server; fi
	@scripts/ensure-game-server $(PLAY_DIR)/bin/kolvane-game-server
	$(PLAY_DIR)/bin/kolvane $(ARGS)

stop:
	@scripts/stop-room-server $(PLAY_DIR)/bin/kolvane
	@scripts/stop-game-server $(PLAY_DIR)/bin/kolvane

test: deps
	cmake -S . -B $(TEST_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKR_SANITIZE=ON -DKR_DEV_TOOLS=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS) --timeout 300

bench: deps
	cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKR_TESTS=OFF
	cmake --build $(BENCH_DIR) -j $(JOBS) --target kolvane-bench
	$(BENCH_DIR)/bin/kolvane-bench

clean:
	rm -rf build
