# make run [FILE=book.xlsx]: set up, build and start the editor.
# make test: set up, build and run every test.
# make test-sanitized: the format tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, in their own build folder.
# make fuzz-import [FUZZ_SECONDS=600]: mutants of the workbook fixtures through
# the import, each within 5 s and 300 MB; findings in build-fuzz/.
BUILD ?= build
SANITIZED_BUILD ?= build-sanitized
JOBS ?= $(shell nproc)
FILE ?=

FUZZ_SECONDS ?= 600

.PHONY: all setup build run test test-sanitized fuzz-import

all: build

setup:
	scripts/setup

build: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  $(BUILD)/vemra-tallomy $(FILE); \
	else \
	  xvfb-run -a -s "-screen 0 1600x1000x24" $(BUILD)/vemra-tallomy $(FILE); \
	fi

# C++ and end-to-end suites, then the page scripts in Node, then the page in Chromium.
test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	node=$$(scripts/test-node) && "$$node" --test tests/js/
	node=$$(scripts/test-node) && "$$node" --test --test-concurrency=$(JOBS) tests/page/

test-sanitized: setup
	cmake -S . -B $(SANITIZED_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVEMRA_SANITIZE=ON
	cmake --build $(SANITIZED_BUILD) -j $(JOBS) --target vemra_formats_tests
	$(SANITIZED_BUILD)/tests/cpp/vemra_formats_tests

# The address-space limit needs the build without sanitizers, which reserve far more.
fuzz-import: setup
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS) --target vemra-import
	scripts/fuzz-import $(BUILD)/vemra-import build-fuzz $(FUZZ_SECONDS)
